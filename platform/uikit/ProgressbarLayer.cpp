/*
 * Renders columns from..to of a progress bar into a premultiplied layer one pixel at a time. Each
 * pixel stacks the trough, then the filled pill and then the outline, each weighted by its shape's
 * coverage at that pixel. Shapes are measured in sub-pixel units of kUnit per pixel.
 */
#include "platform/uikit/ProgressbarLayer.h"

#include "platform/uikit/CoverageRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::uikit {

using namespace raster;

namespace {

// A rectangle with round ends (a pill), in eighths of a pixel.
RoundedShape Pill(int left, int top, int width, int height)
{
    // A radius of half the shorter side makes the ends fully round.
    return RoundedShape{left, top, width, height, std::min(width, height) / 2};
}

} // namespace

float ProgressbarFillWidth(float trackWidth, float trackHeight, double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Example: a track 99 wide and 9 high at 5% gives 4.95, raised to 9 so the filled part stays a
    // round pill; exactly 0 gives no fill.
    return fraction > 0 ? std::max(trackHeight, static_cast<float>(trackWidth * fraction)) : 0.0f;
}

imaging::Pixels ProgressbarLayer(int width, int height, double fraction, int from, int to)
{
    // Bad column ranges are pulled into 0..width; an empty range or a zero height returns the
    // empty layer.
    from = std::clamp(from, 0, width);
    to = std::clamp(to, from, width);
    imaging::Pixels layer = EmptyLayer(to - from, height);
    if (layer.width == 0 || height <= 0)
        return layer;

    // The track's outline runs half a pixel in from the box.
    const RoundedShape track = Pill(kUnit / 2, kUnit / 2, (width - 1) * kUnit, (height - 1) * kUnit);
    // The fill is measured on the inset track, one pixel narrower and lower than the box.
    const int doneWidth = static_cast<int>(
        std::lround(ProgressbarFillWidth(width - 1.0f, height - 1.0f, fraction) * kUnit));
    const RoundedShape done = Pill(track.left, track.top, doneWidth, track.height);
    const Colour trough = Premultiplied(110, 0, 0, 0), outline = Premultiplied(60, 255, 255, 255);
    const Colour doneTop = Premultiplied(255, 0x6B, 0xE0, 0x95), doneBottom = Premultiplied(255, 0x1F, 0xA8, 0x55);

    ShapeCoverage troughCover(track, height, [&](int x, int y) { return track.Inside(x, y); });
    ShapeCoverage doneCover(done, height, [&](int x, int y) { return done.Inside(x, y); });
    ShapeCoverage outlineCover(track, height, [&](int x, int y) { return track.OnOutline(x, y); });
    for (int y = 0; y < height; ++y) {
        // The gradient runs a pixel beyond the track at both ends.
        const float t = std::clamp((y - (0.5f - 1)) / (height - 1.0f + 2), 0.0f, 1.0f);
        auto blend = [t](int top, int bottom) { return static_cast<int>(std::lround(top + (bottom - top) * t)); };
        const Colour fill{blend(doneTop.b, doneBottom.b), blend(doneTop.g, doneBottom.g), blend(doneTop.r, doneBottom.r), 255};
        for (int x = from; x < to; ++x) {
            Colour pixel = Over(Colour{}, trough, troughCover.At(x, y));
            // With no fill, that layer is skipped, so the fraction 0 shows only the trough and
            // outline.
            if (doneWidth > 0)
                pixel = Over(pixel, fill, doneCover.At(x, y));
            pixel = Over(pixel, outline, outlineCover.At(x, y));
            // Stored shifted left by from, so the layer's column 0 is the bar's column from.
            Store(layer, x - from, y, pixel);
        }
    }
    return layer;
}

} // namespace platform::uikit
