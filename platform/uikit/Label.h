#pragma once
// LabelEx: a text on the window, placed on a 3 x 3 grid and wrapped when allowed. Its
// left-button-up event is raised for any release over it, wherever the press began.
#include "platform/uikit/KitControl.h"
#include "platform/text/Text.h"

namespace platform::uikit {

class Label final : public KitControl {
public:
    explicit Label(ControlSetup setup);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;
    bool PassesClicks() const override { return clickThrough_; }

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;
    void OnHoverChanged() override;
    void OnLeftReleased(POINT point, bool pressedHere) override;

private:
    Text text_;
    int alignment_ = 4;
    bool wrap_ = true;
    int fontHeight_ = 0;
    bool bold_ = false;
    std::int32_t colour_ = 0;
    std::int32_t hoverColour_ = -1;
    bool clickThrough_ = false;
};

} // namespace platform::uikit
