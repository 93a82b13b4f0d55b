#pragma once
// An archive file mapped into memory, read-only, for as long as it is extracted.
#include "platform/runtime/Win32Handles.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

namespace platform::zip::detail {

using ArchiveBytes = std::span<const unsigned char>;

class MappedArchive {
public:
    // None when the file cannot be opened or mapped (the system's error code in `error`),
    // or is empty (ERROR_HANDLE_EOF).
    static std::optional<MappedArchive> Map(const char* path, DWORD* error = nullptr);

    ArchiveBytes Bytes() const
    {
        return {static_cast<const unsigned char*>(view_.get()), size_};
    }

private:
    struct ViewCloser {
        void operator()(const void* view) const { UnmapViewOfFile(view); }
    };
    MappedArchive(std::unique_ptr<const void, ViewCloser> view, std::size_t size)
        : view_(std::move(view)), size_(size) {}

    std::unique_ptr<const void, ViewCloser> view_;
    std::size_t size_ = 0;
};

} // namespace platform::zip::detail
