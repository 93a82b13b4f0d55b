#pragma once
// Image files (PNG or JPEG) into GDI+ bitmaps. GDI+ must be started.
#include "platform/imaging/Jpeg.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <span>

namespace platform::imaging {

// A bitmap in premultiplied 32-bit ARGB that owns its pixels (no stream or buffer
// behind it), or nullptr when the bytes are no readable image. JPEGs and plain PNGs
// go through our own decoders (a JPEG scaled down in the decoder as far as the
// smallest size allows); anything else through GDI+'s decoders.
std::unique_ptr<Gdiplus::Bitmap> LoadBitmap(std::span<const std::uint8_t> bytes, int minWidth = 0, int minHeight = 0);

// A premultiplied ARGB copy of decoded pixels.
std::unique_ptr<Gdiplus::Bitmap> ToBitmap(const Pixels& pixels);

} // namespace platform::imaging
