/*
 * Opens the archive for reading while letting others only read it, then maps the whole file
 * read-only. Only the view is kept: the file and mapping handles are closed when Map returns.
 */
#include "platform/zip/MappedArchive.h"

#include <cstdint>

namespace platform::zip::detail {

std::optional<MappedArchive> MappedArchive::Map(const char* path, DWORD* error)
{
    // A failure stores its code only when the caller asked for one.
    const auto fail = [error](DWORD code) {
        if (error)
            *error = code;
        return std::nullopt;
    };
    const HANDLE opened =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return fail(GetLastError());
    const KernelHandle file(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return fail(GetLastError());
    // An empty file cannot be mapped, and a size beyond SIZE_MAX cannot fit in one view. Both are
    // reported as ERROR_HANDLE_EOF, which the extraction treats as a damaged archive.
    if (size.QuadPart <= 0 || static_cast<std::uint64_t>(size.QuadPart) > SIZE_MAX)
        return fail(ERROR_HANDLE_EOF);
    // The view keeps the mapping alive after both handles are closed.
    const KernelHandle mapping(CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return fail(GetLastError());
    // Offset zero and size zero map the whole file.
    std::unique_ptr<const void, ViewCloser> view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view)
        return fail(GetLastError());
    return MappedArchive(std::move(view), static_cast<std::size_t>(size.QuadPart));
}

} // namespace platform::zip::detail
