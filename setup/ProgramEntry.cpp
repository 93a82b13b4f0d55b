#include "setup/ProgramEntry.h"

#include "platform/runtime/Runtime.h"
#include "setup/MainWindow.h"
#include "setup/ProgramStartup.h"

#include <float.h>

namespace setup {
namespace {

void StartRoutineBody() {}

} // namespace

int StartRoutine()
{
    StartRoutineBody();
    return 0;
}

void ProgramStartHook() {}

void ProgramEndHook() {}

void ResetFloatingPoint()
{
    _fpreset();
    unsigned int mask = _MCW_EM | _MCW_RC;
    unsigned int value = _MCW_EM | _RC_NEAR; // a set exception bit masks the exception
    // Only the x87 unit has a precision control; SSE arithmetic is always at its own width.
    if constexpr (sizeof(void*) == 4) {
        mask |= _MCW_PC;
        value |= _PC_64;
    }
    _controlfp(value, mask);
}

} // namespace setup

int ProgramEntry()
{
    platform::StartRuntime(setup::ProgramStartup());
    setup::ResetFloatingPoint();
    setup::ProgramStartHook();
    platform::SetEndHook(setup::ProgramEndHook);
    setup::StartRoutine();
    platform::LoadFirstWindow(setup::kMainWindow);
    platform::RunMessageLoop();
    return 0;
}
