/*
 * Binds a GDI+ graphics to the pixel buffer it draws into and keeps one clip rectangle for both
 * GDI+ and direct blending. Blend lays premultiplied layers into that buffer with integer
 * arithmetic.
 */
#include "platform/uikit/Canvas.h"

#include "platform/uikit/Drawing.h"

#include <algorithm>

namespace platform::uikit {

Canvas::Canvas(Gdiplus::Graphics& graphics, std::uint8_t* bits, int width, int height, POINT origin)
    : graphics_(graphics), bits_(bits), width_(width), height_(height), origin_(origin),
      clip_{origin.x, origin.y, origin.x + width, origin.y + height}
{
}

void Canvas::SetClip(const RECT& clip)
{
    clip_ = clip;
    graphics_.SetClip(ToRect(clip));
}

void Canvas::Blend(const imaging::Pixels& layer, int x, int y)
{
    // The part of the layer inside the clip and the canvas, in canvas pixels.
    const RECT canvas{0, 0, width_, height_};
    // The layer's rectangle and the clip are both moved from host coordinates to canvas pixels,
    // then cut against each other and the canvas. A layer wholly outside either draws nothing.
    RECT place{x - origin_.x, y - origin_.y, x - origin_.x + layer.width, y - origin_.y + layer.height};
    RECT clip = clip_;
    OffsetRect(&clip, -origin_.x, -origin_.y);
    if (!IntersectRect(&place, &place, &clip) || !IntersectRect(&place, &place, &canvas))
        return;
    graphics_.Flush(Gdiplus::FlushIntentionSync); // what GDI+ drew is in the pixels first
    for (int row = place.top; row < place.bottom; ++row) {
        const std::uint8_t* in = layer.bgra.data() +
                                 (static_cast<std::size_t>(row - (y - origin_.y)) * layer.width +
                                  static_cast<std::size_t>(place.left - (x - origin_.x))) * 4;
        std::uint8_t* out = bits_ + (static_cast<std::size_t>(row) * width_ + static_cast<std::size_t>(place.left)) * 4;
        for (int column = place.left; column < place.right; ++column, in += 4, out += 4) {
            // This is premultiplied source-over: each channel becomes the layer's value plus the
            // canvas's value scaled by what the layer lets through, rounded. With layer alpha 128
            // and a canvas channel of 200, keep is 127 and the canvas adds (200*127+127)/255 =
            // 100. Fully transparent layer pixels are skipped.
            const int keep = 255 - in[3];
            if (keep == 255)
                continue;
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(in[c] + (out[c] * keep + 127) / 255);
        }
    }
}

} // namespace platform::uikit
