#pragma once
// Where the kit's controls paint: GDI+ graphics for text and lines, and the pixels
// the graphics draws into, where the kit's computed layers (skins, scaled images) go
// in by plain integer blending: no GDI+ image drawing to run through, which under
// emulation costs tens of milliseconds at its first use.
#include "platform/imaging/Pixels.h"
#include "platform/uikit/Gdiplus.h"

#include <cstdint>

namespace platform::uikit {

class Canvas {
public:
    // `bits`: the top-down premultiplied pixels (width x height) that `graphics` draws
    // into, whose pixel 0, 0 lies at `origin` in the host window's client area.
    Canvas(Gdiplus::Graphics& graphics, std::uint8_t* bits, int width, int height, POINT origin);

    Gdiplus::Graphics& Graphics() { return graphics_; }
    // Limits painting to part of the host window's client area, GDI+ and blending alike.
    void SetClip(const RECT& clip);
    const RECT& Clip() const { return clip_; }
    // Lays premultiplied pixels over the canvas, their top left at host point x, y.
    void Blend(const imaging::Pixels& layer, int x, int y);

private:
    Gdiplus::Graphics& graphics_;
    std::uint8_t* bits_;
    int width_;
    int height_;
    POINT origin_;
    RECT clip_{};
};

} // namespace platform::uikit
