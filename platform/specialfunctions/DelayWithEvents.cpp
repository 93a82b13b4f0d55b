#include "platform/specialfunctions/DelayWithEvents.h"

#include "platform/runtime/Runtime.h"
#include "platform/specialfunctions/PreciseSleep.h"

#include <windows.h>

namespace platform {
namespace {

constexpr long long kSleptOutMs = 2;
// A sleep, too, wakes a few tenths of a millisecond late: the last of them is waited
// out on the counter, a short spin that costs little against the pause.
constexpr long long kSpunOutMicroseconds = 300;

} // namespace

namespace {

// The fine timer period, raised once for all the pauses of one handler (an animation's
// fifty): each raising and withdrawal is a call into the system.
struct PausePeriod final : HandlerScoped {
    detail::FineTimerPeriod period;
};

} // namespace

void DelayWithEvents(int milliseconds)
{
    using namespace detail;
    KeepWhileHandlerRuns<PausePeriod>();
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
        // message, and the rest is slept out but for its last fraction.
        const long long wholeMs = remaining * 1000 / frequency;
        const long long spun = kSpunOutMicroseconds * frequency / 1'000'000;
        if (dispatching && wholeMs > kSleptOutMs)
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wholeMs - kSleptOutMs), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        else if (remaining > spun)
            SleepFor(remaining - spun);
    }
}

} // namespace platform
