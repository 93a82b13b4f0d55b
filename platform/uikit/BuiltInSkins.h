#pragma once
// The kit's ready-made looks (see BuiltInSkin for their numbers): the rounded ones and
// the progress bar as computed layers blended into the canvas, the panel as a GDI+
// gradient.
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Gdiplus.h"
#include "platform/uikit/SkinLayers.h"

#include <utility>

namespace platform::uikit {

void DrawButtonSkin(Canvas& canvas, const Gdiplus::Rect& box, SkinState state);
void DrawEditboxSkin(Canvas& canvas, const Gdiplus::Rect& box, SkinState state);
// The tick box only; `box` is the square.
void DrawChoiceboxSkin(Canvas& canvas, const Gdiplus::Rect& box, bool ticked, SkinState state);
void DrawShapeframeSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box);
void DrawProgressbarSkin(Canvas& canvas, const Gdiplus::Rect& box, double fraction);
// The columns (left and right, in the box's coordinates) that DrawProgressbarSkin
// paints differently for the two fractions; empty (left == right) when none do.
std::pair<int, int> ProgressbarChange(const Gdiplus::Rect& box, double from, double to);

// Caption colour of a disabled button.
Gdiplus::Color DisabledTextColour();

} // namespace platform::uikit
