#pragma once
// Image files into plain pixels: JPEG with libjpeg, the plain kinds of PNG with zlib.
#include "platform/imaging/Jpeg.h"

namespace platform::imaging {

// Premultiplied pixels, or nothing for files that neither decoder takes. A JPEG is
// scaled down in the decoder while it stays at least minWidth x minHeight.
std::optional<Pixels> DecodeImage(std::span<const std::uint8_t> bytes, int minWidth = 0, int minHeight = 0);

} // namespace platform::imaging
