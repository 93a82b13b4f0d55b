#include "platform/specialfunctions/DelayWithEvents.h"

#include "platform/runtime/Runtime.h"
#include "platform/specialfunctions/PreciseSleep.h"

#include <windows.h>

namespace platform {
namespace {

constexpr long long kSleptOutMs = 2;

} // namespace

void DelayWithEvents(int milliseconds)
{
    using namespace detail;
    const FineTimerPeriod period;
    const long long frequency = CounterFrequency();
    const long long deadline = CounterNow() + static_cast<long long>(milliseconds) * frequency / 1000;
    bool dispatching = true;
    for (;;) {
        if (dispatching)
            dispatching = ProcessEvents(); // false once a quit message waits
        const long long remaining = deadline - CounterNow();
        if (remaining <= 0)
            return;
        // A wait for messages may end a timer period (1 ms) or more after its time-out:
        // it waits until about two milliseconds before the end, woken early by any
        // message, and the rest is slept out exactly.
        const long long wholeMs = remaining * 1000 / frequency;
        if (dispatching && wholeMs > kSleptOutMs)
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wholeMs - kSleptOutMs), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        else
            SleepFor(remaining);
    }
}

} // namespace platform
