#pragma once
// Sleeping to the fraction of a millisecond, on the performance counter.

namespace platform::detail {

// The performance counter: a reading, and its ticks per second.
long long CounterNow();
long long CounterFrequency();

// The system timer's period at 1 ms for the owner's life (as timeBeginPeriod(1) and
// timeEndPeriod(1) do), so that waits with a time-out end within a millisecond of
// it instead of the default 15.6 ms.
class FineTimerPeriod {
public:
    FineTimerPeriod();
    ~FineTimerPeriod();
    FineTimerPeriod(const FineTimerPeriod&) = delete;
    FineTimerPeriod& operator=(const FineTimerPeriod&) = delete;

private:
    bool raised_;
};

// Sleeps for `ticks` of the performance counter, as exactly as the system allows;
// the thread's messages wait meanwhile.
void SleepFor(long long ticks);

} // namespace platform::detail
