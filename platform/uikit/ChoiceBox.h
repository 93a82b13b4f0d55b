#pragma once
// ChoiceboxEx: a check box with its caption. A left-button press and release on the
// box flips the ticked state, redraws it, raises clicked (event 0) and then the left
// button up (5). The keyboard does not toggle it.
#include "platform/uikit/KitControl.h"
#include "platform/text/Text.h"

namespace platform::uikit {

class ChoiceBox final : public KitControl {
public:
    explicit ChoiceBox(ControlSetup setup);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;
    void OnHoverChanged() override { Invalidate(); }
    void OnLeftReleased(POINT point, bool pressedHere) override;

private:
    Text caption_;
    int skin_;
    bool ticked_ = false;
    std::int32_t captionColour_ = 0;
};

} // namespace platform::uikit
