#pragma once
// PictureEx: an image file (PNG or JPEG, from a Byte block) shown scaled to fit its
// place, centred; a new image shows at once. Its events are the mouse events alone:
// 0 move, 1 enter, 2 leave, 3 left down, 4 left up.
#include "platform/uikit/KitControl.h"
#include "platform/uikit/ScaledImage.h"

namespace platform::uikit {

class Picture final : public KitControl {
public:
    explicit Picture(ControlSetup setup);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;

private:
    int skin_;
    int fit_ = 0;
    ScaledImage image_;
};

} // namespace platform::uikit
