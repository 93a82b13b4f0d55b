#pragma once
// The compression library's ZIP control: non-visual, never shown; its place has no
// effect. Extraction is added with the install sequence.
#include "platform/runtime/Control.h"

namespace platform::zip {

class ZipControl final : public Control {
public:
    using Control::Control;
};

} // namespace platform::zip
