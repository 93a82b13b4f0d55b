#include "platform/runtime/Win32Handles.h"
#include "platform/specialfunctions/DelayWithEvents.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

namespace {

constexpr UINT kPing = WM_APP + 1;

using platform::UniqueWindow;

std::atomic<int> pingsHandled{0};

LRESULT CALLBACK CountPings(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPing) {
        ++pingsHandled;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

double MillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A 300 ms pause that sleeps costs the thread 0 to 10 ms of processor time (Wine counts
// it in 10 ms ticks); one that goes round its loop for the whole pause costs 130 to 190
// ms here, and still about 100 ms on a machine so loaded that the thread gets a third
// of a processor (each round waits for the Wine server's answers).
constexpr double kSleepingPauseCpuMs = 40;

// Processor time of the calling thread, user and kernel, in milliseconds.
double ThreadCpuMilliseconds()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto units = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(units(kernel) + units(user)) / 10'000.0;
}

// A message-only window that counts the pings dispatched to it.
class DelayWithEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = CountPings;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DelayTestWindow";
        RegisterClassA(&windowClass);
        window_.reset(CreateWindowExA(0, "DelayTestWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
        ASSERT_TRUE(window_);
        pingsHandled = 0;
    }

    UniqueWindow window_;
};

TEST_F(DelayWithEventsTest, DispatchesPendingMessagesAndLastsAtLeastItsTime)
{
    for (int milliseconds : {1, 4, 25}) {
        pingsHandled = 0;
        PostMessageA(window_.get(), kPing, 0, 0);
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        platform::DelayWithEvents(milliseconds);
        EXPECT_GE(MillisecondsSince(start), milliseconds) << milliseconds << " ms";
        EXPECT_EQ(pingsHandled, 1) << milliseconds << " ms";
    }
}

TEST_F(DelayWithEventsTest, KeepsDispatchingMessagesThatArriveDuringThePause)
{
    // Posted from another thread once the pause is under way (it has handled the first).
    std::thread poster([window = window_.get()] {
        while (pingsHandled == 0)
            Sleep(1);
        PostMessageA(window, kPing, 0, 0);
    });
    PostMessageA(window_.get(), kPing, 0, 0);
    platform::DelayWithEvents(500);
    poster.join();
    EXPECT_EQ(pingsHandled, 2);
}

TEST_F(DelayWithEventsTest, AnswersAMessageSentFromAnotherThreadDuringThePause)
{
    std::atomic<LRESULT> answer{-1};
    std::thread sender([&, window = window_.get()] {
        Sleep(20);
        answer = SendMessageA(window, kPing, 0, 0);
    });
    platform::DelayWithEvents(1000);
    sender.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(pingsHandled, 1);
}

TEST_F(DelayWithEventsTest, SleepsInsteadOfSpinning)
{
    const double before = ThreadCpuMilliseconds();
    platform::DelayWithEvents(300);
    EXPECT_LT(ThreadCpuMilliseconds() - before, kSleepingPauseCpuMs);
}

TEST_F(DelayWithEventsTest, LeavesAQuitMessageQueuedAndStillPauses)
{
    PostQuitMessage(7);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    const double before = ThreadCpuMilliseconds();
    platform::DelayWithEvents(300);
    EXPECT_GE(MillisecondsSince(start), 300.0);
    // A quit message keeps every wait for messages from waiting: a pause that went on
    // dispatching would spin.
    EXPECT_LT(ThreadCpuMilliseconds() - before, kSleepingPauseCpuMs);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
