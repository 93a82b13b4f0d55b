#include "platform/zip/MemberFile.h"

#include "platform/runtime/Win32Handles.h"

#include <windows.h>

#include <array>
#include <optional>

namespace platform::zip::detail {
namespace {

constexpr unsigned kChunkSize = 16 * 1024;

// Creates the file anew, for writing and shared with no one; empty when it cannot.
KernelHandle CreateAnew(const std::string& path)
{
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

std::optional<FILETIME> FileTimeOfDos(std::uint32_t dosDateTime)
{
    FILETIME local{};
    FILETIME universal{};
    if (!DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) ||
        !LocalFileTimeToFileTime(&local, &universal))
        return std::nullopt;
    return universal;
}

bool CopyMemberData(OpenMember& member, HANDLE file)
{
    std::array<char, kChunkSize> chunk;
    for (;;) {
        const int read = member.Read(chunk.data(), kChunkSize);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        DWORD written = 0;
        if (!WriteFile(file, chunk.data(), static_cast<DWORD>(read), &written, nullptr) ||
            written != static_cast<DWORD>(read))
            return false;
    }
}

} // namespace

bool WriteMemberFile(unzFile archive, const std::string& path, std::uint32_t dosDateTime)
{
    OpenMember member(archive);
    if (!member)
        return false;

    // CREATE_ALWAYS refuses to replace a read-only file and one whose hidden or system
    // attribute the new file would not carry.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    KernelHandle file = CreateAnew(path);
    if (!file || !CopyMemberData(member, file.get()))
        return false;
    if (const auto time = FileTimeOfDos(dosDateTime))
        SetFileTime(file.get(), &*time, &*time, &*time);
    file.reset();
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return true;
}

} // namespace platform::zip::detail
