/*
 * Draws its text in one colour, swapped for a hover colour while hovered and for the disabled
 * colour when disabled, and raises clicked when a press that began on it is released over it.
 */
#include "platform/uikit/Label.h"

#include "platform/uikit/BuiltInSkins.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

namespace platform::uikit {

namespace p = label_ex;

// Its own clicked event comes first, so its mouse events start at 1.
Label::Label(ControlSetup setup) : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, p::kDisabled, 1})
{
}

void Label::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    // A font height of 0 or less uses the default height.
    const auto& font = SurfaceOf().Fonts().Get({}, fontHeight_ > 0 ? fontHeight_ : kDefaultFontHeight, bold_);
    // A negative hover colour, the default -1, means no hover colour, so hovering keeps the normal
    // one.
    Gdiplus::Color colour = FromColorRef(Hovered() && hoverColour_ >= 0 ? hoverColour_ : colour_);
    if (!Enabled())
        colour = DisabledTextColour();
    DrawText(canvas.Graphics(), Widen(text_.view()), ToRectF(area), font, colour, PlacementFromGrid(alignment_, wrap_));
}

void Label::OnHoverChanged()
{
    if (hoverColour_ >= 0)
        Invalidate();
}

// Releases over the label after a press elsewhere still raise left up in the base class, but not
// clicked.
void Label::OnLeftReleased(POINT, bool pressedHere)
{
    if (pressedHere)
        RaiseEvent(p::kClicked);
}

std::optional<Value> Label::ReadProperty(int index) const
{
    switch (index) {
    case p::kText: return Value(text_);
    case p::kAlignment: return Value(alignment_);
    case p::kWrap: return Value(wrap_);
    case p::kFontHeight: return Value(fontHeight_);
    case p::kBold: return Value(bold_);
    case p::kTextColour: return Value(static_cast<int>(colour_));
    case p::kHoverColour: return Value(static_cast<int>(hoverColour_));
    case p::kClickThrough: return Value(clickThrough_);
    default: return std::nullopt;
    }
}

void Label::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kText: text_ = value.AsText(); break;
    case p::kAlignment: alignment_ = value.AsInt(); break;
    case p::kWrap: wrap_ = value.AsInt() != 0; break;
    case p::kFontHeight: fontHeight_ = value.AsInt(); break;
    case p::kBold: bold_ = value.AsInt() != 0; break;
    case p::kTextColour: colour_ = value.AsInt(); break;
    case p::kHoverColour: hoverColour_ = value.AsInt(); break;
    // Click-through changes TakesInput, so StateChanged lets the surface drop the label from its
    // mouse routing.
    case p::kClickThrough: clickThrough_ = value.AsInt() != 0; StateChanged(); break;
    // Unknown numbers return early and skip the repaint.
    default: return;
    }
    Invalidate();
}

} // namespace platform::uikit
