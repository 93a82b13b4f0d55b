#pragma once
// Where the setup program's own code begins. The application object calls
// ProgramEntry (declared in Application.h) once; it starts the runtime, loads the
// main window and runs the message loop until the quit message arrives.
#include "platform/runtime/Application.h"

namespace setup {

// Has no body of its own: calls an empty routine and gives 0.
int StartRoutine();
// Called once, after the floating-point reset and before the end hook is registered.
void ProgramStartHook();
// The end hook: called by the runtime at most once, during an ordinary end.
void ProgramEndHook();
// Every floating-point exception masked, rounding to nearest, a 64-bit mantissa.
void ResetFloatingPoint();

} // namespace setup
