/*
 * Draws a push button as an optional built-in skin with its caption centred over it, and reports a
 * click only when a left press and release both happen on it. The caption, its colour, the skin
 * and the font height are properties read and written by index, and each accepted write is
 * followed by a repaint.
 */
#include "platform/uikit/Button.h"

#include "platform/uikit/BuiltInSkins.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

namespace platform::uikit {

namespace p = button_ex;

namespace {
constexpr int kButtonFontHeight = 14;
}

Button::Button(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, p::kDisabled, 1}), skin_(kSkinButton)
{
}

void Button::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    const SkinState state{Hovered(), Pressed(), !Enabled(), false};
    if (skin_ != 0)
        DrawButtonSkin(canvas, area, state);
    // A font height of 0 or below falls back to 14 pixels in the default face.
    const auto& font = SurfaceOf().Fonts().Get({}, fontHeight_ > 0 ? fontHeight_ : kButtonFontHeight, false);
    Gdiplus::RectF box = ToRectF(area);
    // The caption drops one pixel only while the button is held and the pointer is still over it,
    // which gives the pressed-in look.
    if (state.pressed && state.hovered)
        box.Offset(0, 1);
    const Gdiplus::Color colour = state.disabled ? DisabledTextColour() : FromColorRef(captionColour_);
    DrawText(canvas.Graphics(), Widen(caption_.view()), box, font, colour, TextPlacement{1, 1, false});
}

void Button::OnLeftReleased(POINT, bool pressedHere)
{
    if (pressedHere)
        RaiseEvent(p::kClicked);
}

std::optional<Value> Button::ReadProperty(int index) const
{
    switch (index) {
    case p::kCaption: return Value(caption_);
    case p::kCaptionColour: return Value(static_cast<int>(captionColour_));
    case p::kSkin: return Value(skin_);
    case p::kFontHeight: return Value(fontHeight_);
    default: return std::nullopt;
    }
}

void Button::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kCaption: caption_ = value.AsText(); break;
    case p::kCaptionColour: captionColour_ = value.AsInt(); break;
    case p::kSkin: skin_ = value.AsInt(); break;
    case p::kFontHeight: fontHeight_ = value.AsInt(); break;
    // An unknown index changes nothing and causes no repaint.
    default: return;
    }
    Invalidate();
}

} // namespace platform::uikit
