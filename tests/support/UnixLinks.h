#pragma once
// Unix symbolic links planted where a program writes, as anyone who can write to a folder
// could plant them on a machine whose files Wine serves. Wine cannot make one itself
// (CreateSymbolicLink does nothing), but it starts Unix programs: /bin/ln makes the link
// and /bin/rm takes it away.
//
// A link must never be removed through Windows calls under Wine: DeleteFile, and
// anything that deletes a folder's contents, delete the file a link leads to.
#include <windows.h>

#include <optional>
#include <string>

namespace qtest {

// The Unix path of a Windows path (wine_get_unix_file_name); none outside Wine.
inline std::optional<std::string> UnixPathOf(const std::string& windowsPath)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto convert = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (!convert)
        return std::nullopt;
    std::wstring wide(windowsPath.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), static_cast<int>(wide.size())));
    char* unix = convert(wide.c_str());
    if (!unix)
        return std::nullopt;
    std::string path(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

// `text` (UTF-8, as Unix paths are) in UTF-16.
inline std::wstring FromUtf8(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

// Runs a Unix command line (`script`, for /bin/sh; UTF-8) and waits until it has run:
// Wine reports a Unix process as ended at once, so the script leaves a mark when it is done.
inline bool RunUnix(const std::string& script)
{
    static int runs = 0;
    const std::string mark = "C:\\qtest\\unix-done-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++runs);
    CreateDirectoryA("C:\\qtest", nullptr);
    const auto unixMark = UnixPathOf(mark);
    if (!unixMark)
        return false;
    std::wstring commandLine = L"/bin/sh -c \"" + FromUtf8(script + "; : > '" + *unixMark + "'") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; waited < 10000; waited += 10) {
        if (GetFileAttributesA(mark.c_str()) != INVALID_FILE_ATTRIBUTES)
            return DeleteFileA(mark.c_str()) != FALSE;
        Sleep(10);
    }
    return false;
}

// `path` quoted for /bin/sh.
inline std::string ShellQuoted(const std::string& path)
{
    std::string quoted = "'";
    for (const char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Whether a Unix shell condition holds (a test of the file system, say).
inline bool UnixConditionHolds(const std::string& condition)
{
    static int asks = 0;
    CreateDirectoryA("C:\\qtest", nullptr);
    const std::string yes = "C:\\qtest\\unix-yes-" + std::to_string(GetCurrentProcessId()) + "-" +
                            std::to_string(++asks);
    const auto unixYes = UnixPathOf(yes);
    if (!unixYes || !RunUnix("if " + condition + "; then : > " + ShellQuoted(*unixYes) + "; fi"))
        return false;
    const bool holds = GetFileAttributesA(yes.c_str()) != INVALID_FILE_ATTRIBUTES;
    DeleteFileA(yes.c_str());
    return holds;
}

// Whether the entry at `path` leads elsewhere: the system resolves it to another path.
inline bool IsLinkAt(const std::string& path)
{
    const HANDLE opened = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    char resolved[1024] = {};
    const DWORD length = GetFinalPathNameByHandleA(opened, resolved, sizeof resolved, 0);
    CloseHandle(opened);
    const std::string expected = "\\\\?\\" + path;
    return length > 0 && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, resolved, static_cast<int>(length),
                                        expected.c_str(), static_cast<int>(expected.size())) != CSTR_EQUAL;
}

// A link at `at` that leads to `leadsTo` (Windows paths; the target need not exist), for
// as long as the object lives.
class PlantedLink {
public:
    PlantedLink(std::string at, const std::string& leadsTo) : at_(std::move(at))
    {
        const auto link = UnixPathOf(at_);
        const auto target = UnixPathOf(leadsTo);
        if (link && target)
            RunUnix("/bin/ln -s " + ShellQuoted(*target) + " " + ShellQuoted(*link));
        unixPath_ = link.value_or("");
    }
    // Removes the link if it still stands there, dangling or not: only a link.
    ~PlantedLink()
    {
        if (!unixPath_.empty())
            RunUnix("if [ -L " + ShellQuoted(unixPath_) + " ]; then rm " + ShellQuoted(unixPath_) + "; fi");
    }
    PlantedLink(const PlantedLink&) = delete;
    PlantedLink& operator=(const PlantedLink&) = delete;

    // Whether the link stands and leads to a file or folder that is there.
    bool Planted() const { return IsLinkAt(at_); }
    // Whether a link stands at its place, dangling or not.
    bool Stands() const { return !unixPath_.empty() && UnixConditionHolds("[ -L " + ShellQuoted(unixPath_) + " ]"); }

private:
    std::string at_;
    std::string unixPath_;
};

} // namespace qtest
