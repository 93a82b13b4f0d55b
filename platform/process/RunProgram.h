#pragma once
// The runtime's command that starts another program.
#include "platform/text/Text.h"

#include <windows.h>

namespace platform {

// Starts the program file `programPath` with a command line of its quoted path alone,
// so that a path with spaces names this one program and no other found at a shorter
// prefix of it. It works in `workingFolder`, or in the caller's current folder when
// that is empty, with the window shown as `showMode`. Without `wait` it gives the new
// process at most a second to become idle for input; with `wait` it returns when the
// process has ended. 1 when the process was started, 0 when it could not be.
int RunProgram(const Text& programPath, const Text& workingFolder = {}, bool wait = false,
               int showMode = SW_SHOWNORMAL);

} // namespace platform
