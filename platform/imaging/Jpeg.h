#pragma once
// JPEG decoding with libjpeg into plain 32-bit pixels.
#include "platform/imaging/ImageFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::imaging {

// Top-down rows of 32-bit pixels in B, G, R, A byte order, premultiplied by alpha
// (a JPEG's alpha is always 255).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
};

// Decodes a JPEG. When a smallest size is given, the decoder scales the image down
// in steps of 1/8 while it stays at least that large in both directions: scaling
// inside the decoder costs far less than decoding everything and shrinking after.
// Returns nothing for bytes that are not a readable JPEG.
std::optional<Pixels> DecodeJpeg(std::span<const std::uint8_t> bytes, int minWidth = 0, int minHeight = 0);

} // namespace platform::imaging
