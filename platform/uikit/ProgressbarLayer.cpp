#include "platform/uikit/ProgressbarLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::uikit {

namespace {

// Geometry in eighths of a pixel, each pixel sampled 4 x 4: integer arithmetic only,
// which costs little even where floating point is emulated.
constexpr int kUnit = 8;
constexpr int kSamples = 4;
constexpr int kFullCoverage = kSamples * kSamples;

// A premultiplied colour, 0..255 a channel.
struct Colour {
    int b = 0, g = 0, r = 0, a = 0;
};

Colour Premultiplied(int alpha, int red, int green, int blue)
{
    return Colour{blue * alpha / 255, green * alpha / 255, red * alpha / 255, alpha};
}

// A colour laid over another by `coverage` sixteenths of a pixel.
Colour Over(Colour below, Colour above, int coverage)
{
    if (coverage == 0)
        return below;
    constexpr int kScale = 255 * kFullCoverage;
    const int keep = kScale - above.a * coverage; // of `below`, in that scale
    auto mix = [&](int top, int under) { return (top * coverage * 255 + under * keep + kScale / 2) / kScale; };
    return Colour{mix(above.b, below.b), mix(above.g, below.g), mix(above.r, below.r), mix(above.a, below.a)};
}

// A rectangle with round ends of radius min(width, height) / 2 (a pill).
struct Pill {
    int left, top, width, height;

    int Radius() const { return std::min(width, height) / 2; }
    // The squared distance of a point from the pill's core, the segment its ends are round about.
    long long CoreDistanceSquared(int x, int y) const
    {
        const int radius = Radius();
        const long long dx = x - std::clamp(x, left + radius, left + width - radius);
        const long long dy = y - std::clamp(y, top + radius, top + height - radius);
        return dx * dx + dy * dy;
    }
    bool Inside(int x, int y) const
    {
        const long long radius = Radius();
        return CoreDistanceSquared(x, y) <= radius * radius;
    }
    // Within half a pixel of the outline: where a one-pixel pen along it draws.
    bool OnOutline(int x, int y) const
    {
        const long long inner = std::max(0, Radius() - kUnit / 2), outer = Radius() + kUnit / 2;
        const long long d = CoreDistanceSquared(x, y);
        return d >= inner * inner && d <= outer * outer;
    }
    // Whether all samples of pixel column x lie between the round ends, where only
    // the row matters.
    bool Straight(int x) const
    {
        const int radius = Radius();
        return kUnit * x - kUnit / 2 >= left + radius && kUnit * x + kUnit / 2 <= left + width - radius;
    }
};

// The sixteenths of pixel x, y for which `test` holds. As in GDI+, pixel x, y is the
// square around the point x, y.
template <typename Test>
int Coverage(int x, int y, Test test)
{
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
            hits += test(kUnit * x - kUnit / 2 + (2 * sx + 1) * kUnit / (2 * kSamples),
                         kUnit * y - kUnit / 2 + (2 * sy + 1) * kUnit / (2 * kSamples))
                        ? 1
                        : 0;
    return hits;
}

// Coverage of one shape, worked out once per row for the columns between its ends.
template <typename Test>
class ShapeCoverage {
public:
    ShapeCoverage(const Pill& pill, int rows, Test test) : pill_(pill), test_(test), straight_(rows, -1) {}
    int At(int x, int y)
    {
        if (!pill_.Straight(x))
            return Coverage(x, y, test_);
        int& row = straight_[static_cast<std::size_t>(y)];
        if (row < 0)
            row = Coverage(x, y, test_);
        return row;
    }

private:
    Pill pill_;
    Test test_;
    std::vector<int> straight_;
};

} // namespace

float ProgressbarFillWidth(float trackWidth, float trackHeight, double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    return fraction > 0 ? std::max(trackHeight, static_cast<float>(trackWidth * fraction)) : 0.0f;
}

imaging::Pixels ProgressbarLayer(int width, int height, double fraction, int from, int to)
{
    from = std::clamp(from, 0, width);
    to = std::clamp(to, from, width);
    imaging::Pixels layer{to - from, height, std::vector<std::uint8_t>(static_cast<std::size_t>(to - from) * height * 4)};
    if (layer.width == 0 || height <= 0)
        return layer;

    // The track's outline runs half a pixel in from the box.
    const Pill track{kUnit / 2, kUnit / 2, (width - 1) * kUnit, (height - 1) * kUnit};
    const int doneWidth = static_cast<int>(
        std::lround(ProgressbarFillWidth(width - 1.0f, height - 1.0f, fraction) * kUnit));
    const Pill done{track.left, track.top, doneWidth, track.height};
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
            if (doneWidth > 0)
                pixel = Over(pixel, fill, doneCover.At(x, y));
            pixel = Over(pixel, outline, outlineCover.At(x, y));
            std::uint8_t* out = layer.bgra.data() + (static_cast<std::size_t>(y) * layer.width + (x - from)) * 4;
            out[0] = static_cast<std::uint8_t>(pixel.b);
            out[1] = static_cast<std::uint8_t>(pixel.g);
            out[2] = static_cast<std::uint8_t>(pixel.r);
            out[3] = static_cast<std::uint8_t>(pixel.a);
        }
    }
    return layer;
}

} // namespace platform::uikit
