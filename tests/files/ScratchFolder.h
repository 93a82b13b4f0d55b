#pragma once
// A folder under C:\qtest made empty for one test and removed afterwards, with helpers
// that lay out files and folders by GBK name through the A functions.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qtest {

class ScratchFolder {
public:
    // `name`: ASCII, one level under C:\qtest.
    explicit ScratchFolder(std::string_view name) : path_("C:\\qtest\\")
    {
        path_ += name;
        Remove();
        CreateDirectoryA("C:\\qtest", nullptr);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() { Remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path, without a trailing backslash.
    const std::string& Path() const { return path_; }
    // Path() + "\" + relative.
    std::string operator/(std::string_view relative) const { return path_ + "\\" + std::string(relative); }

    void MakeFolder(std::string_view relative) const { CreateDirectoryA((*this / relative).c_str(), nullptr); }
    void MakeFile(std::string_view relative, std::string_view bytes = "x") const
    {
        const HANDLE file = CreateFileA((*this / relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

private:
    void Remove() const
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(Wide(path_)), ignored);
    }
    static std::wstring Wide(const std::string& ansi)
    {
        std::wstring wide(ansi.size(), L'\0');
        wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                                        static_cast<int>(wide.size())));
        return wide;
    }

    std::string path_;
};

// What lies at a path: nothing, a file or a folder.
enum class Entry { None, File, Folder };

inline Entry EntryAt(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Entry::None;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Entry::Folder : Entry::File;
}

inline std::string FileBytes(const std::string& path)
{
    // Shared with every kind of access: a program that has just renamed the file into
    // place may still hold the handle it renamed it with (open for deletion), and a
    // reader that shares reading only would be refused until that handle is closed.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

inline std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// The names in a folder, sorted.
inline std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::string_view(entry.cFileName) != "." && std::string_view(entry.cFileName) != "..")
            names.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return Sorted(std::move(names));
}

} // namespace qtest
