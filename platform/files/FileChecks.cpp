#include "platform/files/FileChecks.h"

#include "platform/runtime/Win32Handles.h"

#include <windows.h>

namespace platform {
namespace {

// The result of opening an existing file with no sharing; the handle is closed at once.
DWORD OpenExclusively(const Text& path, DWORD access)
{
    const HANDLE opened =
        CreateFileA(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return GetLastError();
    const KernelHandle file(opened);
    return ERROR_SUCCESS;
}

bool InUse(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

} // namespace

bool IsFolder(const Text& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FreeDiskSpace(const Text& folder)
{
    ULARGE_INTEGER available{};
    if (folder.empty() || !GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr))
        return -1;
    return static_cast<std::int64_t>(available.QuadPart);
}

FileReplaceCheck CheckFileReplaceable(const Text& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileReplaceCheck::kReplaceable;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileReplaceCheck::kNotWritable;

    DWORD error = OpenExclusively(path, GENERIC_WRITE);
    // A read-only file refuses write access to everyone; whether it is in use shows
    // when it is opened for reading with no sharing.
    if (error == ERROR_ACCESS_DENIED && (attributes & FILE_ATTRIBUTE_READONLY))
        error = OpenExclusively(path, GENERIC_READ);
    if (error == ERROR_SUCCESS)
        return FileReplaceCheck::kReplaceable;
    return InUse(error) ? FileReplaceCheck::kInUse : FileReplaceCheck::kNotWritable;
}

} // namespace platform
