#include "platform/uikit/BuiltInSkins.h"

#include "platform/imaging/GdiplusImage.h"
#include "platform/uikit/Drawing.h"
#include "platform/uikit/ProgressbarLayer.h"

#include <algorithm>
#include <cmath>

namespace platform::uikit {

namespace {

Gdiplus::RectF Inset(const Gdiplus::Rect& r, float by)
{
    return Gdiplus::RectF(r.X + by, r.Y + by, r.Width - 2 * by, r.Height - 2 * by);
}

void FillVertical(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path, const Gdiplus::RectF& r,
                  Gdiplus::Color top, Gdiplus::Color bottom)
{
    // One pixel taller than the box: GDI+ repeats a gradient brush at its edge.
    Gdiplus::LinearGradientBrush brush(Gdiplus::RectF(r.X, r.Y - 1, r.Width, r.Height + 2), top, bottom,
                                       Gdiplus::LinearGradientModeVertical);
    graphics.FillPath(&brush, &path);
}

void Outline(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& path, Gdiplus::Color colour, float width = 1)
{
    Gdiplus::Pen pen(colour, width);
    graphics.DrawPath(&pen, &path);
}

} // namespace

Gdiplus::Color DisabledTextColour()
{
    return Gdiplus::Color(255, 0x86, 0x8A, 0x90);
}

void DrawButtonSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, SkinState state)
{
    const Gdiplus::RectF outer = Inset(box, 0.5f);
    auto shape = RoundedRect(outer, 4);
    Gdiplus::Color top(255, 0xFF, 0xFF, 0xFF), bottom(255, 0xDF, 0xE3, 0xE8), border(255, 0x8E, 0x95, 0x9E);
    if (state.disabled) {
        top = Gdiplus::Color(255, 0xD4, 0xD6, 0xD9);
        bottom = Gdiplus::Color(255, 0xC2, 0xC5, 0xC9);
        border = Gdiplus::Color(255, 0x8A, 0x8E, 0x94);
    } else if (state.pressed && state.hovered) {
        top = Gdiplus::Color(255, 0xCF, 0xDD, 0xEE);
        bottom = Gdiplus::Color(255, 0xE6, 0xEE, 0xF7);
        border = Gdiplus::Color(255, 0x2F, 0x7F, 0xDA);
    } else if (state.hovered || state.pressed) {
        top = Gdiplus::Color(255, 0xFF, 0xFF, 0xFF);
        bottom = Gdiplus::Color(255, 0xE3, 0xEF, 0xFC);
        border = Gdiplus::Color(255, 0x3C, 0x8D, 0xE8);
    }
    FillVertical(graphics, *shape, outer, top, bottom);
    if (!state.disabled && !(state.pressed && state.hovered)) {
        // A soft highlight along the upper half.
        auto gloss = RoundedRect(Gdiplus::RectF(outer.X + 1, outer.Y + 1, outer.Width - 2, outer.Height / 2), 3);
        Gdiplus::SolidBrush shine(Gdiplus::Color(70, 255, 255, 255));
        graphics.FillPath(&shine, gloss.get());
    }
    Outline(graphics, *shape, border);
}

void DrawEditboxSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, SkinState state)
{
    const Gdiplus::RectF outer = Inset(box, 0.5f);
    auto shape = RoundedRect(outer, 3);
    Gdiplus::SolidBrush fill(state.disabled ? Gdiplus::Color(255, 0xEE, 0xEF, 0xF1) : Gdiplus::Color(255, 255, 255, 255));
    graphics.FillPath(&fill, shape.get());
    const Gdiplus::Color border = state.focused ? Gdiplus::Color(255, 0x3C, 0x8D, 0xE8)
                                : state.hovered ? Gdiplus::Color(255, 0x6A, 0xA6, 0xEC)
                                                : Gdiplus::Color(255, 0x9A, 0xA1, 0xAA);
    Outline(graphics, *shape, border);
}

void DrawChoiceboxSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, bool ticked, SkinState state)
{
    const Gdiplus::RectF outer = Inset(box, 0.5f);
    auto shape = RoundedRect(outer, 3);
    const int alpha = state.disabled ? 110 : 255;
    if (ticked) {
        const Gdiplus::Color top = state.hovered ? Gdiplus::Color(alpha, 0x4C, 0xA3, 0xF5) : Gdiplus::Color(alpha, 0x3A, 0x94, 0xEE);
        FillVertical(graphics, *shape, outer, top, Gdiplus::Color(alpha, 0x1E, 0x74, 0xD6));
        Outline(graphics, *shape, Gdiplus::Color(alpha, 0x1A, 0x64, 0xBC));
        // The tick: two strokes through fixed points of the square.
        const float x = outer.X, y = outer.Y, s = outer.Width;
        Gdiplus::PointF tick[] = {{x + s * 0.22f, y + s * 0.52f}, {x + s * 0.43f, y + s * 0.72f},
                                  {x + s * 0.78f, y + s * 0.30f}};
        Gdiplus::Pen pen(Gdiplus::Color(alpha, 255, 255, 255), std::max(1.6f, s * 0.14f));
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        pen.SetStartCap(Gdiplus::LineCapRound);
        pen.SetEndCap(Gdiplus::LineCapRound);
        graphics.DrawLines(&pen, tick, 3);
    } else {
        Gdiplus::SolidBrush fill(Gdiplus::Color(state.hovered ? 90 : 60, 0, 0, 0));
        graphics.FillPath(&fill, shape.get());
        Outline(graphics, *shape, Gdiplus::Color(state.disabled ? 110 : (state.hovered ? 255 : 220), 255, 255, 255));
    }
}

void DrawShapeframeSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box)
{
    const Gdiplus::RectF r = ToRectF(box);
    Gdiplus::LinearGradientBrush fill(Gdiplus::RectF(r.X, r.Y - 1, r.Width, r.Height + 2),
                                      Gdiplus::Color(255, 0xF4, 0xF5, 0xF7), Gdiplus::Color(255, 0xE4, 0xE7, 0xEB),
                                      Gdiplus::LinearGradientModeVertical);
    graphics.FillRectangle(&fill, r);
    const auto smoothing = graphics.GetSmoothingMode();
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::Pen edge(Gdiplus::Color(255, 0xC4, 0xC9, 0xD0));
    graphics.DrawLine(&edge, box.X, box.Y, box.X + box.Width - 1, box.Y);
    graphics.SetSmoothingMode(smoothing);
}

std::pair<int, int> ProgressbarChange(const Gdiplus::Rect& box, double from, double to)
{
    const Gdiplus::RectF track = Inset(box, 0.5f);
    const float a = ProgressbarFillWidth(track.Width, track.Height, from);
    const float b = ProgressbarFillWidth(track.Width, track.Height, to);
    if (a == b)
        return {0, 0};
    // The filled part's rounded end reaches back by the track's height, and its
    // smoothed edges by a pixel more on either side.
    const float left = std::min(a, b) - track.Height - 2, right = std::max(a, b) + 2;
    return {std::max(0, static_cast<int>(std::floor(track.X - box.X + left))),
            std::min(box.Width, static_cast<int>(std::ceil(track.X - box.X + right)))};
}

void DrawProgressbarSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, double fraction)
{
    if (box.Width <= 0 || box.Height <= 0)
        return;
    // Only the columns that the clip lets through are computed: a step of the bar
    // repaints a few.
    Gdiplus::Rect clip;
    graphics.GetClipBounds(&clip);
    const int from = std::max(0, clip.X - box.X), to = std::min(box.Width, clip.GetRight() - box.X);
    if (from >= to)
        return;
    const auto layer = imaging::ToBitmap(ProgressbarLayer(box.Width, box.Height, fraction, from, to));
    const auto mode = graphics.GetInterpolationMode();
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.DrawImage(layer.get(), Gdiplus::Rect(box.X + from, box.Y, to - from, box.Height), 0, 0, to - from,
                       box.Height, Gdiplus::UnitPixel);
    graphics.SetInterpolationMode(mode);
}

} // namespace platform::uikit
