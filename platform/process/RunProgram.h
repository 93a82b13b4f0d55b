#pragma once
// The runtime's command that starts another program.
#include "platform/text/Text.h"

#include <windows.h>

namespace platform {

// Starts the command line as CreateProcessA reads it (no separate program name, so an
// unquoted path with spaces is searched for part by part), in the caller's current
// folder, with the window shown as `showMode`. Without `wait` it gives the new process
// at most a second to become idle for input; with `wait` it returns when the process
// has ended. 1 when the process was started, 0 when it could not be.
int RunProgram(const Text& commandLine, bool wait = false, int showMode = SW_SHOWNORMAL);

} // namespace platform
