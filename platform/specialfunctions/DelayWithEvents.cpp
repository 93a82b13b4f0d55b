#include "platform/specialfunctions/DelayWithEvents.h"

#include "platform/runtime/Runtime.h"

#include <windows.h>

namespace platform {

void DelayWithEvents(int milliseconds)
{
    const DWORD start = GetTickCount();
    // Unsigned difference: correct across the counter's wrap after 49.7 days.
    while (static_cast<long long>(GetTickCount() - start) <= milliseconds)
        ProcessEvents();
}

} // namespace platform
