#include "platform/process/RunProgram.h"

#include "platform/runtime/Win32Handles.h"

#include <string>

namespace platform {

int RunProgram(const Text& programPath, const Text& workingFolder, bool wait, int showMode)
{
    if (programPath.empty())
        return 0;
    // The program is named on its own; the command line only tells it its own name.
    // CreateProcessA may write into the command line, so it is a copy of its own.
    std::string commandLine = "\"" + programPath.str() + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showMode);
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &started))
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
