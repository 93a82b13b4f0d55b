#pragma once
// The kit's ready-made looks (see BuiltInSkin for their numbers), drawn into GDI+
// graphics: the rounded ones and the progress bar as computed layers, the panel as a
// plain gradient.
#include "platform/uikit/Gdiplus.h"
#include "platform/uikit/SkinLayers.h"

#include <utility>

namespace platform::uikit {

void DrawButtonSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, SkinState state);
void DrawEditboxSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, SkinState state);
// The tick box only; `box` is the square.
void DrawChoiceboxSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, bool ticked, SkinState state);
void DrawShapeframeSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box);
void DrawProgressbarSkin(Gdiplus::Graphics& graphics, const Gdiplus::Rect& box, double fraction);
// The columns (left and right, in the box's coordinates) that DrawProgressbarSkin
// paints differently for the two fractions; empty (left == right) when none do.
std::pair<int, int> ProgressbarChange(const Gdiplus::Rect& box, double from, double to);

// Caption colour of a disabled button.
Gdiplus::Color DisabledTextColour();

} // namespace platform::uikit
