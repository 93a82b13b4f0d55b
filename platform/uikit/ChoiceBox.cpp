/*
 * Draws a check box as a 14-pixel tick square at the left of its area with the caption to its
 * right. A left press and release that both land on it flip its ticked state. Properties are read
 * and written by index, and each accepted write is followed by a repaint.
 */
#include "platform/uikit/ChoiceBox.h"

#include "platform/uikit/BuiltInSkins.h"
#include "platform/uikit/Drawing.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

namespace platform::uikit {

namespace p = choicebox_ex;

namespace {
constexpr int kBoxSize = 14;
constexpr int kGap = 5;
}

ChoiceBox::ChoiceBox(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, p::kDisabled, 1}), skin_(kSkinChoicebox)
{
}

void ChoiceBox::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    Gdiplus::Graphics& graphics = canvas.Graphics();
    const SkinState state{Hovered(), Pressed(), !Enabled(), false};
    // The square sits one pixel in and is centred vertically: in an area 20 high it starts 3
    // pixels down.
    const Gdiplus::Rect box(area.X + 1, area.Y + (area.Height - kBoxSize) / 2, kBoxSize, kBoxSize);
    // The box's smoothed edges reach a pixel beyond it.
    const Gdiplus::RectF boxReach(box.X - 1.0f, box.Y - 1.0f, box.Width + 2.0f, box.Height + 2.0f);
    // The skin is skipped when the current clip misses the square and its reach, as in a repaint
    // that covers only the caption.
    if (skin_ != 0 && ClipTouches(graphics, boxReach))
        DrawChoiceboxSkin(canvas, box, ticked_, state);
    // With the square at area.X + 1, the caption starts at area.X + 20 and runs to the area's
    // right edge.
    const int textLeft = box.GetRight() + kGap;
    const Gdiplus::RectF text(static_cast<float>(textLeft), static_cast<float>(area.Y),
                              static_cast<float>(area.GetRight() - textLeft), static_cast<float>(area.Height));
    const auto& font = SurfaceOf().Fonts().Get({}, kDefaultFontHeight, false);
    const Gdiplus::Color colour = state.disabled ? DisabledTextColour() : FromColorRef(captionColour_);
    DrawText(graphics, Widen(caption_.view()), text, font, colour, TextPlacement{0, 1, false});
}

void ChoiceBox::OnLeftReleased(POINT, bool pressedHere)
{
    if (!pressedHere)
        return;
    ticked_ = !ticked_;
    Invalidate();
    // Painting at once shows the new tick before the clicked handler runs.
    UpdateWindow(SurfaceOf().Handle());
    RaiseEvent(p::kClicked);
}

std::optional<Value> ChoiceBox::ReadProperty(int index) const
{
    switch (index) {
    case p::kCaption: return Value(caption_);
    case p::kSkin: return Value(skin_);
    case p::kTicked: return Value(ticked_);
    case p::kCaptionColour: return Value(static_cast<int>(captionColour_));
    default: return std::nullopt;
    }
}

void ChoiceBox::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kCaption: caption_ = value.AsText(); break;
    case p::kSkin: skin_ = value.AsInt(); break;
    case p::kTicked: ticked_ = value.AsInt() != 0; break;
    case p::kCaptionColour: captionColour_ = value.AsInt(); break;
    default: return;
    }
    Invalidate();
}

} // namespace platform::uikit
