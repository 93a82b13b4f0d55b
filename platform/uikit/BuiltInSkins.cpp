#include "platform/uikit/BuiltInSkins.h"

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

// A computed layer laid over the graphics at x, y, pixel for pixel (GDI+ reads the
// layer's own pixels).
void DrawLayer(Gdiplus::Graphics& graphics, imaging::Pixels layer, int x, int y)
{
    if (layer.width <= 0 || layer.height <= 0)
        return;
    Gdiplus::Bitmap bitmap(layer.width, layer.height, layer.width * 4, PixelFormat32bppPARGB, layer.bgra.data());
    const auto mode = graphics.GetInterpolationMode();
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.DrawImage(&bitmap, Gdiplus::Rect(x, y, layer.width, layer.height), 0, 0, layer.width, layer.height,
                       Gdiplus::UnitPixel);
    graphics.SetInterpolationMode(mode);
}

} // namespace

Gdiplus::Color DisabledTextColour()
{
    return Gdiplus::Color(255, 0x86, 0x8A, 0x90);
}

void DrawButtonSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, SkinState state)
{
    DrawLayer(graphics, ButtonLayer(box.Width, box.Height, state), box.X, box.Y);
}

void DrawEditboxSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, SkinState state)
{
    DrawLayer(graphics, EditboxLayer(box.Width, box.Height, state), box.X, box.Y);
}

void DrawChoiceboxSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, bool ticked, SkinState state)
{
    DrawLayer(graphics, ChoiceboxLayer(std::min(box.Width, box.Height), ticked, state), box.X, box.Y);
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
    DrawLayer(graphics, ProgressbarLayer(box.Width, box.Height, fraction, from, to), box.X + from, box.Y);
}

} // namespace platform::uikit
