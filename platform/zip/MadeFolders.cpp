#include "platform/zip/MadeFolders.h"

#include "platform/files/EntryHandles.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/zip/MemberPath.h"

namespace platform::zip::detail {
namespace {

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether the folder at `path` is the entry of that name itself, not a link's destination.
bool IsOwnFolder(const std::string& path)
{
    const std::wstring full = FullWidePath(path);
    const HANDLE opened = CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    const KernelHandle folder(opened);
    return IsEntryItself(folder.get(), full);
}

} // namespace

MadeFolders::~MadeFolders()
{
    for (auto level = made_.rbegin(); level != made_.rend(); ++level)
        RemoveDirectoryA(level->c_str());
}

bool MadeFolders::Make(std::string_view path, std::size_t from, bool ownLevels, DWORD* error)
{
    for (const std::string& level : FolderLevels(path, from)) {
        if (IsFolder(level)) {
            if (ownLevels && !IsOwnFolder(level)) {
                *error = ERROR_ACCESS_DENIED;
                return false;
            }
            continue;
        }
        if (CreateDirectoryA(level.c_str(), nullptr)) {
            made_.push_back(level);
        } else if (const DWORD refusal = GetLastError(); !IsFolder(level)) {
            *error = refusal;
            return false;
        }
    }
    if (!IsFolder(std::string(path))) {
        *error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    return true;
}

std::size_t RootLength(std::string_view path)
{
    const auto isLead = [](char byte) { return IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE; };
    if (path.size() >= 2 && path[1] == ':' && !isLead(path[0]))
        return path.size() > 2 && path[2] == '\\' ? 3 : 2;
    if (path.starts_with("\\\\")) {
        // "\\server\share\": up to the separator after the share.
        std::size_t separators = 0;
        for (std::size_t at = 0; at < path.size(); ++at) {
            if (isLead(path[at]) && at + 1 < path.size())
                ++at;
            else if (path[at] == '\\' && ++separators == 4)
                return at + 1;
        }
        return path.size();
    }
    return path.starts_with('\\') ? 1 : 0;
}

} // namespace platform::zip::detail
