#pragma once
// ButtonEx: a push button drawn on the window. It raises clicked (event 0) when the
// left button is released over the button on which it was pressed.
#include "platform/uikit/KitControl.h"
#include "platform/text/Text.h"

namespace platform::uikit {

class Button final : public KitControl {
public:
    explicit Button(ControlSetup setup);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;
    void OnHoverChanged() override { Invalidate(); }
    void OnPressChanged() override { Invalidate(); }
    void OnLeftReleased(POINT point, bool pressedHere) override;

private:
    Text caption_;
    std::int32_t captionColour_ = 0;
    int skin_;
    int fontHeight_ = 0;
};

} // namespace platform::uikit
