#pragma once
// Shapes turned into pixels by the kit itself: geometry in eighths of a pixel, each
// pixel sampled 4 x 4, colours premultiplied, integer arithmetic only, which costs
// little even where floating point is emulated (the i686 build under qemu), where
// GDI+'s antialiased path fills cost milliseconds each. As in GDI+, pixel x, y is the
// square around the point x, y. The kit's computed skins are made of these.
#include "platform/imaging/Pixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::uikit::raster {

constexpr int kUnit = 8;
constexpr int kSamples = 4;
constexpr int kFullCoverage = kSamples * kSamples;

// A premultiplied colour, 0..255 a channel.
struct Colour {
    int b = 0, g = 0, r = 0, a = 0;
};

inline Colour Premultiplied(int alpha, int red, int green, int blue)
{
    return Colour{blue * alpha / 255, green * alpha / 255, red * alpha / 255, alpha};
}

// A colour laid over another by `coverage` sixteenths of a pixel.
inline Colour Over(Colour below, Colour above, int coverage)
{
    if (coverage == 0)
        return below;
    constexpr int kScale = 255 * kFullCoverage;
    const int keep = kScale - above.a * coverage; // of `below`, in that scale
    auto mix = [&](int top, int under) { return (top * coverage * 255 + under * keep + kScale / 2) / kScale; };
    return Colour{mix(above.b, below.b), mix(above.g, below.g), mix(above.r, below.r), mix(above.a, below.a)};
}

// The colour `step` of `steps` of the way from one to the other, rounded.
inline Colour Between(Colour from, Colour to, int step, int steps)
{
    auto mix = [&](int a, int b) { return a + ((b - a) * 2 * step + (b >= a ? steps : -steps)) / (2 * steps); };
    return Colour{mix(from.b, to.b), mix(from.g, to.g), mix(from.r, to.r), mix(from.a, to.a)};
}

// A rectangle with round corners of the given radius (in eighths, like the rest); a
// radius of half the smaller side makes a pill.
struct RoundedShape {
    int left, top, width, height, radius;

    // The squared distance of a point from the shape's core, the rectangle its corners
    // are round about.
    long long CoreDistanceSquared(int x, int y) const
    {
        const long long dx = x - std::clamp(x, left + radius, std::max(left + radius, left + width - radius));
        const long long dy = y - std::clamp(y, top + radius, std::max(top + radius, top + height - radius));
        return dx * dx + dy * dy;
    }
    bool Inside(int x, int y) const
    {
        const long long r = radius;
        return CoreDistanceSquared(x, y) <= r * r;
    }
    // Within half a pixel of the outline: where a one-pixel pen along it draws.
    bool OnOutline(int x, int y) const
    {
        const long long inner = std::max(0, radius - kUnit / 2), outer = radius + kUnit / 2;
        const long long d = CoreDistanceSquared(x, y);
        return d >= inner * inner && d <= outer * outer;
    }
    // Whether all samples of pixel column x lie between the round ends, where only
    // the row matters.
    bool Straight(int x) const
    {
        return kUnit * x - kUnit / 2 >= left + radius && kUnit * x + kUnit / 2 <= left + width - radius;
    }
};

// The sixteenths of pixel x, y for which `test` holds.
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

// Coverage of one shape, worked out once per row for the columns between its round
// ends.
template <typename Test>
class ShapeCoverage {
public:
    ShapeCoverage(const RoundedShape& shape, int rows, Test test) : shape_(shape), test_(test), straight_(rows, -1) {}
    int At(int x, int y)
    {
        if (!shape_.Straight(x))
            return Coverage(x, y, test_);
        int& row = straight_[static_cast<std::size_t>(y)];
        if (row < 0)
            row = Coverage(x, y, test_);
        return row;
    }

private:
    RoundedShape shape_;
    Test test_;
    std::vector<int> straight_;
};

// A transparent layer of width x height premultiplied pixels.
inline imaging::Pixels EmptyLayer(int width, int height)
{
    return imaging::Pixels{width, height,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(0, width)) *
                                                     static_cast<std::size_t>(std::max(0, height)) * 4)};
}

inline void Store(imaging::Pixels& layer, int x, int y, Colour pixel)
{
    std::uint8_t* out = layer.bgra.data() + (static_cast<std::size_t>(y) * layer.width + x) * 4;
    out[0] = static_cast<std::uint8_t>(pixel.b);
    out[1] = static_cast<std::uint8_t>(pixel.g);
    out[2] = static_cast<std::uint8_t>(pixel.r);
    out[3] = static_cast<std::uint8_t>(pixel.a);
}

} // namespace platform::uikit::raster
