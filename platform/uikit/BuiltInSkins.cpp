/*
 * Paints the built-in control skins. Button, editbox and choicebox each blend a layer, built for
 * the box's size and state, at the box's top-left corner. The shape frame draws straight through
 * GDI+. The progress bar builds only the columns the canvas clip exposes, and ProgressbarChange
 * gives the box-relative column span that a change of fraction alters.
 */
#include "platform/uikit/BuiltInSkins.h"

#include "platform/uikit/Drawing.h"
#include "platform/uikit/ProgressbarLayer.h"

#include <algorithm>
#include <cmath>

namespace platform::uikit {

namespace {

Gdiplus::RectF Inset(const Gdiplus::Rect& r, float by)
{
    // Shrinks every side by `by`: 0.5 on a 100 by 20 box gives 99 by 19.
    return Gdiplus::RectF(r.X + by, r.Y + by, r.Width - 2 * by, r.Height - 2 * by);
}

} // namespace

Gdiplus::Color DisabledTextColour()
{
    return Gdiplus::Color(255, 0x86, 0x8A, 0x90);
}

void DrawButtonSkin(Canvas& canvas, const Gdiplus::Rect& box, SkinState state)
{
    canvas.Blend(ButtonLayer(box.Width, box.Height, state), box.X, box.Y);
}

void DrawEditboxSkin(Canvas& canvas, const Gdiplus::Rect& box, SkinState state)
{
    canvas.Blend(EditboxLayer(box.Width, box.Height, state), box.X, box.Y);
}

void DrawChoiceboxSkin(Canvas& canvas, const Gdiplus::Rect& box, bool ticked, SkinState state)
{
    // The skin is a square with the smaller side of the box, placed at its top-left corner.
    canvas.Blend(ChoiceboxLayer(std::min(box.Width, box.Height), ticked, state), box.X, box.Y);
}

void DrawShapeframeSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box)
{
    const Gdiplus::RectF r = ToRectF(box);
    Gdiplus::LinearGradientBrush fill(Gdiplus::RectF(r.X, r.Y - 1, r.Width, r.Height + 2),
                                      Gdiplus::Color(255, 0xF4, 0xF5, 0xF7), Gdiplus::Color(255, 0xE4, 0xE7, 0xEB),
                                      Gdiplus::LinearGradientModeVertical);
    graphics.FillRectangle(&fill, r);
    const auto smoothing = graphics.GetSmoothingMode();
    // Turning smoothing off puts the one-pixel top edge on a single row; the caller's mode is
    // restored afterwards.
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
    // The span is made box-relative and clamped to the box. With box X 10, width 100 and height
    // 20, a 30 and b 40 give left 9 and right 42, which yields columns 9 to 43.
    return {std::max(0, static_cast<int>(std::floor(track.X - box.X + left))),
            std::min(box.Width, static_cast<int>(std::ceil(track.X - box.X + right)))};
}

void DrawProgressbarSkin(Canvas& canvas, const Gdiplus::Rect& box, double fraction)
{
    if (box.Width <= 0 || box.Height <= 0)
        return;
    // Only the columns that the clip lets through are computed: a step of the bar
    // repaints a few.
    const RECT& clip = canvas.Clip();
    const int from = std::max(0, static_cast<int>(clip.left) - box.X);
    // These are the clip edges in box columns; from >= to means the clip misses the box.
    const int to = std::min(box.Width, static_cast<int>(clip.right) - box.X);
    if (from >= to)
        return;
    canvas.Blend(ProgressbarLayer(box.Width, box.Height, fraction, from, to), box.X + from, box.Y);
}

} // namespace platform::uikit
