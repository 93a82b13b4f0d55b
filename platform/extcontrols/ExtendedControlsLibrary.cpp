/*
 * Makes the transparent label available to the runtime by registering its window class and its
 * control-type factory.
 */
#include "platform/extcontrols/ExtendedControlsLibrary.h"

#include "platform/extcontrols/TransparentLabel.h"

namespace platform::extcontrols {

void ExtendedControlsLibrary::Start(ControlTypeRegistry& registry)
{
    // Registers the window class named kClassName, the same class name each TransparentLabel's
    // constructor hands to ChildWindowControl.
    ChildWindowControl::RegisterWindowClass(TransparentLabel::kClassName);
    registry.RegisterControlType("TransparentLabel", FactoryOf<TransparentLabel>());
}

} // namespace platform::extcontrols
