#pragma once
// What kind of image file a byte sequence holds, and its size, read from its header.
#include <cstdint>
#include <optional>
#include <span>

namespace platform::imaging {

struct Dimensions {
    int width = 0;
    int height = 0;
};

bool IsJpeg(std::span<const std::uint8_t> bytes);
bool IsPng(std::span<const std::uint8_t> bytes);
// The pixel size from a PNG's IHDR or a JPEG's frame header; nothing for anything else.
std::optional<Dimensions> ReadDimensions(std::span<const std::uint8_t> bytes);

} // namespace platform::imaging
