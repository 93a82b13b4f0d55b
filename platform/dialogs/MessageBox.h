#pragma once
// The runtime's message box.
#include "platform/text/Text.h"

namespace platform {

// Shows a task-modal box with no owner window (while it shows, the thread's other
// top-level windows take no input) and returns the button that closed it. `flags`
// are MessageBoxA's button and icon flags; 0 is a lone OK button without an icon.
int ShowMessageBox(const Text& text, unsigned flags, const Text& title);

} // namespace platform
