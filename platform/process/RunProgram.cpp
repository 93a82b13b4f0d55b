#include "platform/process/RunProgram.h"

#include "platform/runtime/Win32Handles.h"

#include <string>

namespace platform {

int RunProgram(const Text& commandLine, bool wait, int showMode)
{
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::string writable = commandLine.str();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showMode);
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return 0;
    const KernelHandle process(started.hProcess);
    const KernelHandle thread(started.hThread);
    if (wait)
        WaitForSingleObject(process.get(), INFINITE);
    else
        WaitForInputIdle(process.get(), 1000);
    return 1;
}

} // namespace platform
