#pragma once
// ShapeframeEx: a panel that holds controls; it draws its skin, and what it holds is
// shown, enabled and cut to its place with it.
#include "platform/uikit/KitControl.h"

namespace platform::uikit {

class ShapeFrame final : public KitControl {
public:
    explicit ShapeFrame(ControlSetup setup);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;
    void OnStateChanged() override;

private:
    int skin_;
};

} // namespace platform::uikit
