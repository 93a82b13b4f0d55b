#pragma once
// PNG decoding with zlib, for the plain kinds of PNG (8-bit grey, grey with alpha, RGB,
// RGBA, and palettes of 1 to 8 bits with or without transparency; not interlaced).
// Decoding these ourselves spares loading the system's image codecs at start-up.
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/Pixels.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::imaging {

// Premultiplied B, G, R, A pixels, or nothing for bytes that are no PNG of those kinds.
std::optional<Pixels> DecodePng(std::span<const std::uint8_t> bytes);

} // namespace platform::imaging
