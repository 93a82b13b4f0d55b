#include "platform/zip/MappedArchive.h"

#include <cstdint>

namespace platform::zip::detail {

std::optional<MappedArchive> MappedArchive::Map(const char* path)
{
    const HANDLE opened =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const KernelHandle file(opened);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > SIZE_MAX)
        return std::nullopt;
    // The view keeps the mapping alive after both handles are closed.
    const KernelHandle mapping(CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return std::nullopt;
    std::unique_ptr<const void, ViewCloser> view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view)
        return std::nullopt;
    return MappedArchive(std::move(view), static_cast<std::size_t>(size.QuadPart));
}

} // namespace platform::zip::detail
