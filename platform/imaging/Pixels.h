#pragma once
// Decoded images as plain pixels, the form every decoder here produces.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::imaging {

// Top-down rows of 32-bit pixels in B, G, R, A byte order, premultiplied by alpha
// (a JPEG's alpha is always 255): the layout of a top-down 32-bit DIB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
};

// Copies the rectangle `area` of `source` to the same place of `target`, the bits of
// a top-down 32-bit image of the same size (a DIB section's): plain rows of memory,
// where GDI's copy goes through its general stretching code.
inline void CopyArea(const Pixels& source, std::uint8_t* target, const RECT& area)
{
    const std::size_t stride = static_cast<std::size_t>(source.width) * 4;
    const std::size_t offset = static_cast<std::size_t>(area.left) * 4;
    const std::size_t length = static_cast<std::size_t>(area.right - area.left) * 4;
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(source.bgra.data() + y * stride + offset, length, target + y * stride + offset);
}

// The header for handing such pixels to GDI (StretchDIBits, CreateDIBSection).
inline BITMAPINFO TopDownBitmapInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace platform::imaging
