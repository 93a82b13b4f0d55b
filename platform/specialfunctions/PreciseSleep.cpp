#include "platform/specialfunctions/PreciseSleep.h"

#include <windows.h>

namespace platform::detail {
namespace {

// The system's own timer calls, from ntdll, which every process has loaded:
// timeBeginPeriod's winmm.dll would first have to be loaded, at a cost of several
// milliseconds that the first pause would pay.
struct NtTimerCalls {
    // Relative intervals in 100 ns units, negative; below Sleep's whole milliseconds.
    LONG(NTAPI* delayExecution)(BOOLEAN alertable, PLARGE_INTEGER interval) = nullptr;
    // Resolutions in 100 ns units; `set` false withdraws this process's request.
    LONG(NTAPI* setTimerResolution)(ULONG resolution, BOOLEAN set, PULONG current) = nullptr;
};

template <typename Function>
void Find(HMODULE ntdll, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)));
}

const NtTimerCalls& Nt()
{
    static const NtTimerCalls calls = [] {
        NtTimerCalls found;
        if (HMODULE ntdll = GetModuleHandleA("ntdll.dll")) {
            Find(ntdll, "NtDelayExecution", found.delayExecution);
            Find(ntdll, "NtSetTimerResolution", found.setTimerResolution);
        }
        return found;
    }();
    return calls;
}

constexpr ULONG kOneMillisecond = 10'000; // in 100 ns units

} // namespace

long long CounterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long CounterFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

FineTimerPeriod::FineTimerPeriod()
{
    ULONG current = 0;
    raised_ = Nt().setTimerResolution && Nt().setTimerResolution(kOneMillisecond, TRUE, &current) >= 0;
}

FineTimerPeriod::~FineTimerPeriod()
{
    ULONG current = 0;
    if (raised_)
        Nt().setTimerResolution(kOneMillisecond, FALSE, &current);
}

void SleepFor(long long ticks)
{
    if (ticks <= 0)
        return;
    const long long frequency = CounterFrequency();
    if (Nt().delayExecution) {
        const long long units = ticks / frequency * 10'000'000 + ticks % frequency * 10'000'000 / frequency;
        LARGE_INTEGER interval;
        interval.QuadPart = -(units > 0 ? units : 1);
        Nt().delayExecution(FALSE, &interval);
        return;
    }
    Sleep(static_cast<DWORD>((ticks * 1000 + frequency - 1) / frequency));
}

} // namespace platform::detail
