/*
 * Answers questions about paths before files are written, each with a system call or a short open
 * that is closed at once. It tests whether a path is a folder, builds a full path with trailing
 * dots and spaces stripped from each level, and reports free disk space for the user.
 * Replaceability is tested by an exclusive open for writing. A read-only file falls back to an
 * exclusive open for reading, and the resulting error code sorts the outcome into in use or not
 * writable.
 */
#include "platform/files/FileChecks.h"

#include "platform/runtime/Win32Handles.h"
#include "platform/text/CodePage.h"

#include <windows.h>

#include <string>

namespace platform {
namespace {

// The result of opening an existing file with no sharing; the handle is closed at once.
DWORD OpenExclusively(const Text& path, DWORD access)
{
    const HANDLE opened =
        CreateFileA(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return GetLastError();
    // The handle is held only so it closes on return; the open itself was the test.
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

Text FullPath(const Text& path)
{
    const auto wide = WidenExactly(path.view());
    if (!wide || wide->empty())
        return {};
    const DWORD length = GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    // The first call's length counts the terminating null and the second call's result does not,
    // so success is exactly length - 1.
    if (length == 0 || GetFullPathNameW(wide->c_str(), length, full.data(), nullptr) != length - 1)
        return {};
    full.resize(length - 1);

    // Every level after the drive loses its trailing dots and spaces.
    std::wstring normal;
    std::size_t start = 0;
    // Example: "C:\a.\b \" gives the levels "C:", "a.", "b " and a final empty level. That yields
    // "C:\a\b\", with the drive and the trailing separator kept as they are.
    for (std::size_t end = full.find(L'\\'); ; end = full.find(L'\\', start)) {
        std::wstring level = full.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        const bool drive = start == 0;
        const bool afterLastSeparator = end == std::wstring::npos && level.empty();
        if (!drive && !afterLastSeparator) {
            level.erase(level.find_last_not_of(L". ") + 1);
            // A level made only of dots and spaces has no name left, so the whole path is refused.
            if (level.empty())
                return {};
        }
        normal += level;
        if (end == std::wstring::npos)
            break;
        normal += L'\\';
        start = end + 1;
    }
    const auto ansi = NarrowExactly(normal);
    return ansi ? Text(*ansi) : Text();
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
    // A missing file counts as replaceable, since nothing stands in the way.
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
    // Only sharing or lock violations mean another holder; every other error reads as not
    // writable.
    return InUse(error) ? FileReplaceCheck::kInUse : FileReplaceCheck::kNotWritable;
}

} // namespace platform
