/*
 * The panel behind ShapeframeEx: it starts with the built-in shapeframe skin, paints it unless the
 * skin number is 0, and answers only its own skin property, other indices give nothing here.
 */
#include "platform/uikit/ShapeFrame.h"

#include "platform/uikit/BuiltInSkins.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

namespace platform::uikit {

namespace p = shapeframe_ex;

ShapeFrame::ShapeFrame(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, p::kDisabled, 0}), skin_(kSkinShapeframe)
{
}

void ShapeFrame::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    // Skin 0 paints nothing, so what lies under the panel shows through.
    if (skin_ != 0)
        DrawShapeframeSkin(canvas.Graphics(), area);
}

void ShapeFrame::OnStateChanged()
{
    // What the panel holds moves, shows and hides with it.
    SurfaceOf().InvalidateAll();
}

std::optional<Value> ShapeFrame::ReadProperty(int index) const
{
    if (index == p::kSkin)
        return Value(skin_);
    return std::nullopt;
}

void ShapeFrame::WriteProperty(int index, const Value& value)
{
    if (index == p::kSkin) {
        // Paint only tells 0 from non-zero, so every non-zero number draws the same shapeframe
        // skin.
        skin_ = value.AsInt();
        // A skin change repaints the panel's own place; a state change repaints the whole surface.
        Invalidate();
    }
}

} // namespace platform::uikit
