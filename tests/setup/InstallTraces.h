#pragma once
// What an installation of the product leaves on the machine, read independently of the
// program's own code, and a clean machine for each case: the install folder C:\kovrz,
// the product's INI folder, the desktop shortcut and the registry keys are removed
// before and after.
#include "support/RunningProgram.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace qtest {

inline constexpr char kInstallFolder[] = "C:\\kovrz";
inline constexpr char kProductFolder[] = "C:\\Qelvo软件";
inline constexpr char kIniFolder[] = "C:\\Qelvo软件\\Qelvo进销存";
inline constexpr char kIniFile[] = "C:\\Qelvo软件\\Qelvo进销存\\配置.ini";
// A folder of the tests' own for installing elsewhere than C:\\kovrz.
inline constexpr char kOtherFolder[] = "C:\\qtest\\e2e";
inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\kovrz";
// The title of the stand-in product's window.
inline constexpr char kProductWindow[] = "Qelvo进销存 V7.3";
inline constexpr char kExplorerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jqz";

// The current user's desktop folder, ending in a backslash.
inline std::string DesktopFolder()
{
    char path[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE);
    std::string folder = path;
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

inline std::string ShortcutFile() { return DesktopFolder() + "Qelvo进销存.lnk"; }

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A REG_SZ value, or nothing when the key or the value is missing.
inline std::optional<std::string> ReadText(HKEY root, const std::string& key, const char* name = nullptr)
{
    char text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueA(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}

// Whether a key exists in the given registry view (KEY_WOW64_32KEY or KEY_WOW64_64KEY).
inline bool KeyExists(HKEY root, const std::string& key, REGSAM view)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, &opened) != ERROR_SUCCESS)
        return false;
    const std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)> owner(opened, &RegCloseKey);
    return true;
}

inline void WriteText(HKEY root, const std::string& key, const char* name, const std::string& text)
{
    RegSetKeyValueA(root, key.c_str(), name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

// Deletes a file or a whole folder, read-only files included.
inline void RemoveTree(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        return;
    }
    struct FindCloser {
        void operator()(HANDLE search) const { FindClose(search); }
    };
    WIN32_FIND_DATAA found{};
    const std::unique_ptr<void, FindCloser> search(FindFirstFileA((path + "\\*").c_str(), &found));
    if (search.get() != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                RemoveTree(path + "\\" + name);
        } while (FindNextFileA(search.get(), &found));
    }
    RemoveDirectoryA(path.c_str());
}

inline void MakeFile(const std::string& path, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
{
    struct HandleCloser {
        void operator()(HANDLE file) const { CloseHandle(file); }
    };
    const std::unique_ptr<void, HandleCloser> file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

inline std::string FileStart(const std::string& path, std::size_t count)
{
    struct HandleCloser {
        void operator()(HANDLE file) const { CloseHandle(file); }
    };
    const std::unique_ptr<void, HandleCloser> file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(count, '\0');
    DWORD read = 0;
    ReadFile(file.get(), bytes.data(), static_cast<DWORD>(count), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

// A shell link's target and working folder, read through the shell's own link object;
// the target says why when the link cannot be read.
struct Shortcut {
    std::string target;
    std::string workingFolder;
};

inline Shortcut ReadShortcut(const std::string& linkFile)
{
    struct Releaser {
        void operator()(IUnknown* object) const { object->Release(); }
    };
    struct Apartment {
        const bool initialized = SUCCEEDED(CoInitialize(nullptr));
        ~Apartment()
        {
            if (initialized)
                CoUninitialize();
        }
    } const apartment;
    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink))))
        return {"<no link object>", {}};
    const std::unique_ptr<IShellLinkA, Releaser> link(rawLink);
    IPersistFile* rawFile = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile))))
        return {"<no file interface>", {}};
    const std::unique_ptr<IPersistFile, Releaser> file(rawFile);
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH);
    if (FAILED(file->Load(wide, STGM_READ)))
        return {"<unreadable>", {}};
    char target[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    char folder[MAX_PATH] = {};
    link->GetWorkingDirectory(folder, MAX_PATH);
    return {target, folder};
}

inline std::string ShortcutTarget(const std::string& linkFile)
{
    return ReadShortcut(linkFile).target;
}

// The INI file that names the folder of an earlier installation, written in GBK as the
// product writes it.
inline void WriteEarlierInstallFolder(const std::string& folder)
{
    CreateDirectoryA(kProductFolder, nullptr);
    CreateDirectoryA(kIniFolder, nullptr);
    MakeFile(kIniFile, "[程序配置]\r\n路径=" + folder + "\r\n");
}

// The install handler's last two steps are the uninstall entry and the deletion of the
// archive file: both done means the installation into `folder` (ending in "\\") has ended.
inline bool InstallationFinished(const std::string& folder)
{
    return ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "URLInfoAbout") && !Exists(folder + "Qelvo进销存.zip");
}

// A machine on which the product was never installed, for the life of the object: no
// program runs from its folders either (the setup program may have started one).
class CleanMachine {
public:
    CleanMachine() { Clear(); }
    ~CleanMachine() { Clear(); }
    CleanMachine(const CleanMachine&) = delete;
    CleanMachine& operator=(const CleanMachine&) = delete;

private:
    static void Clear()
    {
        for (const char* folder : {kInstallFolder, kProductFolder, kOtherFolder})
            EndProgramsUnder(folder);
        RemoveTree(kInstallFolder);
        RemoveTree(kProductFolder);
        RemoveTree(kOtherFolder);
        RemoveTree(ShortcutFile());
        for (const auto& [root, key] : {std::pair{HKEY_CLASSES_ROOT, ".jqz"}, std::pair{HKEY_CLASSES_ROOT, "jqzfile"},
                                        std::pair{HKEY_LOCAL_MACHINE, kUninstallKey},
                                        std::pair{HKEY_CURRENT_USER, kExplorerKey}}) {
            RegDeleteTreeA(root, key);
            RegDeleteKeyA(root, key);
        }
    }
};

} // namespace qtest
