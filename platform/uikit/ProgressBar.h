#pragma once
// ProgressbarEx: a bar that shows its position against its maximum; the position is
// kept within 0 .. maximum.
#include "platform/uikit/KitControl.h"

namespace platform::uikit {

class ProgressBar final : public KitControl {
public:
    explicit ProgressBar(ControlSetup setup);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;

private:
    double Fraction() const;

    int position_ = 0;
    int maximum_ = 100;
    int skin_;
};

} // namespace platform::uikit
