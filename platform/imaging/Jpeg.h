#pragma once
// JPEG decoding with libjpeg into plain 32-bit pixels.
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/Pixels.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::imaging {

// Decodes a JPEG. When a smallest size is given, the decoder scales the image down
// in steps of 1/8 while it stays at least that large in both directions: scaling
// inside the decoder costs far less than decoding everything and shrinking after.
// Returns nothing for bytes that are not a readable JPEG.
std::optional<Pixels> DecodeJpeg(std::span<const std::uint8_t> bytes, int minWidth = 0, int minHeight = 0);

} // namespace platform::imaging
