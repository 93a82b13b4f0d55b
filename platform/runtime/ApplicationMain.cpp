/*
 * Process entry: confines the DLL search, runs the program, runs the message loop for a non-zero
 * result, then ends.
 */
#include "platform/runtime/Application.h"

#include "platform/runtime/DllSearch.h"
#include "platform/runtime/Runtime.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    platform::ConfineDllSearch(); // before anything loads a library
    if (ProgramEntry() != 0)
        platform::RunMessageLoop();
    platform::EndApplication();
}
