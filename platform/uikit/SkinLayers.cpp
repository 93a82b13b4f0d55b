#include "platform/uikit/SkinLayers.h"

#include "platform/uikit/CoverageRaster.h"

#include <algorithm>

namespace platform::uikit {

using namespace raster;

namespace {

// The box's outline runs half a pixel in from its edge (a one-pixel pen along the
// box's pixels), with corners of the given radius in pixels, or less in a small box.
RoundedShape InsetBox(int width, int height, int cornerRadius)
{
    const int w = (width - 1) * kUnit, h = (height - 1) * kUnit;
    return RoundedShape{kUnit / 2, kUnit / 2, w, h, std::min({2 * cornerRadius * kUnit, w, h}) / 2};
}

// A vertical gradient over a box of height pixels whose outline runs half a pixel in,
// the gradient reaching a pixel beyond that outline at both ends: the colour of row y.
Colour GradientRow(Colour top, Colour bottom, int y, int height)
{
    const int steps = 2 * (height + 1);
    return Between(top, bottom, std::clamp(2 * y + 1, 0, steps), steps);
}

// A fill, an optional second fill over it and an outline, row by row.
struct BoxLook {
    RoundedShape shape;
    Colour fillTop, fillBottom;
    RoundedShape highlight{0, 0, 0, 0, 0};
    Colour highlightColour{};
    Colour edge;
};

imaging::Pixels Layer(int width, int height, const BoxLook& look)
{
    imaging::Pixels layer = EmptyLayer(width, height);
    if (width < 2 || height < 2)
        return layer;
    const RoundedShape& shape = look.shape;
    const RoundedShape& highlight = look.highlight;
    ShapeCoverage fillCover(shape, height, [&](int x, int y) { return shape.Inside(x, y); });
    ShapeCoverage highlightCover(highlight, height, [&](int x, int y) { return highlight.Inside(x, y); });
    ShapeCoverage edgeCover(shape, height, [&](int x, int y) { return shape.OnOutline(x, y); });
    const bool highlighted = look.highlightColour.a > 0 && highlight.width > 0 && highlight.height > 0;
    for (int y = 0; y < height; ++y) {
        const Colour fill = GradientRow(look.fillTop, look.fillBottom, y, height);
        for (int x = 0; x < width; ++x) {
            Colour pixel = Over(Colour{}, fill, fillCover.At(x, y));
            if (highlighted)
                pixel = Over(pixel, look.highlightColour, highlightCover.At(x, y));
            pixel = Over(pixel, look.edge, edgeCover.At(x, y));
            Store(layer, x, y, pixel);
        }
    }
    return layer;
}

struct Point {
    int x, y;
};

// Whether a point lies within `reach` (in hundredths of an eighth) of the segment a-b.
bool Near(int x, int y, Point a, Point b, long long reach)
{
    const long long abx = b.x - a.x, aby = b.y - a.y, apx = x - a.x, apy = y - a.y;
    const long long length = abx * abx + aby * aby, along = apx * abx + apy * aby;
    const long long reachSquared = reach * reach;
    if (along <= 0)
        return (apx * apx + apy * apy) * 10000 <= reachSquared;
    if (along >= length) {
        const long long bpx = x - b.x, bpy = y - b.y;
        return (bpx * bpx + bpy * bpy) * 10000 <= reachSquared;
    }
    const long long cross = abx * apy - aby * apx;
    return cross * cross * 10000 <= reachSquared * length;
}

} // namespace

imaging::Pixels ButtonLayer(int width, int height, SkinState state)
{
    BoxLook look{InsetBox(width, height, 4), Premultiplied(255, 0xFF, 0xFF, 0xFF),
                 Premultiplied(255, 0xDF, 0xE3, 0xE8), {0, 0, 0, 0, 0}, {}, Premultiplied(255, 0x8E, 0x95, 0x9E)};
    if (state.disabled) {
        look.fillTop = Premultiplied(255, 0xD4, 0xD6, 0xD9);
        look.fillBottom = Premultiplied(255, 0xC2, 0xC5, 0xC9);
        look.edge = Premultiplied(255, 0x8A, 0x8E, 0x94);
    } else if (state.pressed && state.hovered) {
        look.fillTop = Premultiplied(255, 0xCF, 0xDD, 0xEE);
        look.fillBottom = Premultiplied(255, 0xE6, 0xEE, 0xF7);
        look.edge = Premultiplied(255, 0x2F, 0x7F, 0xDA);
    } else if (state.hovered || state.pressed) {
        look.fillBottom = Premultiplied(255, 0xE3, 0xEF, 0xFC);
        look.edge = Premultiplied(255, 0x3C, 0x8D, 0xE8);
    }
    if (!state.disabled && !(state.pressed && state.hovered)) {
        // A soft highlight over the upper half, a pixel in from the edge.
        const RoundedShape& s = look.shape;
        const int w = std::max(0, s.width - 2 * kUnit), h = s.height / 2;
        look.highlight = RoundedShape{s.left + kUnit, s.top + kUnit, w, h, std::min({6 * kUnit, w, h}) / 2};
        look.highlightColour = Premultiplied(70, 255, 255, 255);
    }
    return Layer(width, height, look);
}

imaging::Pixels EditboxLayer(int width, int height, SkinState state)
{
    const Colour fill = state.disabled ? Premultiplied(255, 0xEE, 0xEF, 0xF1) : Premultiplied(255, 255, 255, 255);
    const Colour edge = state.focused ? Premultiplied(255, 0x3C, 0x8D, 0xE8)
                      : state.hovered ? Premultiplied(255, 0x6A, 0xA6, 0xEC)
                                      : Premultiplied(255, 0x9A, 0xA1, 0xAA);
    return Layer(width, height, BoxLook{InsetBox(width, height, 3), fill, fill, {0, 0, 0, 0, 0}, {}, edge});
}

imaging::Pixels ChoiceboxLayer(int size, bool ticked, SkinState state)
{
    const int alpha = state.disabled ? 110 : 255;
    if (!ticked) {
        const Colour fill = Premultiplied(state.hovered ? 90 : 60, 0, 0, 0);
        const Colour edge = Premultiplied(state.disabled ? 110 : (state.hovered ? 255 : 220), 255, 255, 255);
        return Layer(size, size, BoxLook{InsetBox(size, size, 3), fill, fill, {0, 0, 0, 0, 0}, {}, edge});
    }
    const Colour top = state.hovered ? Premultiplied(alpha, 0x4C, 0xA3, 0xF5) : Premultiplied(alpha, 0x3A, 0x94, 0xEE);
    const Colour bottom = Premultiplied(alpha, 0x1E, 0x74, 0xD6), edge = Premultiplied(alpha, 0x1A, 0x64, 0xBC);
    imaging::Pixels layer = Layer(size, size, BoxLook{InsetBox(size, size, 3), top, bottom, {0, 0, 0, 0, 0}, {}, edge});
    if (size < 2)
        return layer;
    // The tick: two strokes with round ends through fixed points of the square, a pen
    // of 0.14 of its side, at least 1.6 pixels.
    const int side = (size - 1) * kUnit;
    auto at = [&](int x100, int y100) {
        return Point{kUnit / 2 + (side * x100 + 50) / 100, kUnit / 2 + (side * y100 + 50) / 100};
    };
    const Point a = at(22, 52), b = at(43, 72), c = at(78, 30);
    const long long reach = std::max<long long>(80 * kUnit, 7 * side); // half the pen, in hundredths of an eighth
    const Colour tick = Premultiplied(alpha, 255, 255, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int cover =
                Coverage(x, y, [&](int px, int py) { return Near(px, py, a, b, reach) || Near(px, py, b, c, reach); });
            if (cover == 0)
                continue;
            const std::uint8_t* in = layer.bgra.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            Store(layer, x, y, Over(Colour{in[0], in[1], in[2], in[3]}, tick, cover));
        }
    return layer;
}

} // namespace platform::uikit
