#pragma once
// The extended-controls library: registers the transparent label ("TransparentLabel").
#include "platform/runtime/SupportLibrary.h"

namespace platform::extcontrols {

class ExtendedControlsLibrary final : public SupportLibrary {
public:
    void Start(ControlTypeRegistry& registry) override;
};

} // namespace platform::extcontrols
