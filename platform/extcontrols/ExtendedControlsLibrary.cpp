#include "platform/extcontrols/ExtendedControlsLibrary.h"

#include "platform/extcontrols/TransparentLabel.h"

namespace platform::extcontrols {

void ExtendedControlsLibrary::Start(ControlTypeRegistry& registry)
{
    TransparentLabel::RegisterWindowClass();
    registry.RegisterControlType("TransparentLabel", [](ControlSetup setup) -> std::unique_ptr<Control> {
        return std::make_unique<TransparentLabel>(std::move(setup));
    });
}

} // namespace platform::extcontrols
