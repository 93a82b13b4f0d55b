#pragma once
// Decoded images as plain pixels, the form every decoder here produces.
#include <windows.h>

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
