/*
 * Makes each missing level of a folder path in turn and records only the levels it created, so the
 * destructor can remove just those, innermost first. Keep forgets them so they stay. RootLength
 * finds where a path's drive, share or root ends, which is where Make starts for the target folder
 * itself. IsOwnFolder lets Make refuse an existing level that resolves through a link when
 * members' folders are made.
 */
#include "platform/zip/MadeFolders.h"

#include "platform/files/EntryHandles.h"
#include "platform/files/FileChecks.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/zip/MemberPath.h"

namespace platform::zip::detail {
namespace {

bool IsFolder(const std::string& path)
{
    return platform::IsFolder(Text(path));
}

// Whether the folder at `path` is the entry of that name itself, not a link's destination.
bool IsOwnFolder(const std::string& path)
{
    const std::wstring full = FullWidePath(path);
    const KernelHandle folder = OpenEntry(full, FILE_READ_ATTRIBUTES);
    return folder && IsEntryItself(folder.get(), full);
}

} // namespace

MadeFolders::~MadeFolders()
{
    // Inner levels are recorded after their parents, so reverse order removes children first.
    // RemoveDirectoryA fails on a folder that is not empty, so a level still holding files stays.
    for (auto level = made_.rbegin(); level != made_.rend(); ++level)
        RemoveDirectoryA(level->c_str());
}

bool MadeFolders::Make(std::string_view path, std::size_t from, bool ownLevels, DWORD* error)
{
    for (const std::string& level : FolderLevels(path, from)) {
        // An existing level is never recorded, so undoing never removes a folder the extraction
        // did not make.
        if (IsFolder(level)) {
            if (ownLevels && !IsOwnFolder(level)) {
                *error = ERROR_ACCESS_DENIED;
                return false;
            }
            continue;
        }
        // GetLastError is read before IsFolder, which could overwrite it. A failure that still
        // leaves a folder there, such as one another process made meanwhile, is accepted, and the
        // level is not recorded as made.
        if (CreateDirectoryA(level.c_str(), nullptr)) {
            made_.push_back(level);
        } else if (const DWORD refusal = GetLastError(); !IsFolder(level)) {
            *error = refusal;
            return false;
        }
    }
    // Catches a path whose levels all lay within `from` and were skipped, such as a root that does
    // not exist.
    if (!IsFolder(std::string(path))) {
        *error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    return true;
}

std::size_t RootLength(std::string_view path)
{
    const auto isLead = [](char byte) { return IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE; };
    // A drive letter must not be a double-byte lead byte; "C:\x" gives 3 and "C:x" gives 2.
    if (path.size() >= 2 && path[1] == ':' && !isLead(path[0]))
        return path.size() > 2 && path[2] == '\\' ? 3 : 2;
    if (path.starts_with("\\\\")) {
        // "\\server\share\": up to the separator after the share.
        std::size_t separators = 0;
        // Double-byte characters are stepped over so that a trail byte equal to a backslash is not
        // counted. For "\\srv\share\a" the fourth separator sits at offset 11, giving 12.
        for (std::size_t at = 0; at < path.size(); ++at) {
            if (isLead(path[at]) && at + 1 < path.size())
                ++at;
            else if (path[at] == '\\' && ++separators == 4)
                return at + 1;
        }
        // A share path without a fourth separator is treated as a root in full.
        return path.size();
    }
    // A path starting with a single backslash has a root of 1; a relative path has none.
    return path.starts_with('\\') ? 1 : 0;
}

} // namespace platform::zip::detail
