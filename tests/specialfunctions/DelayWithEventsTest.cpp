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

TEST_F(DelayWithEventsTest, DispatchesPendingMessagesAndLastsLongerThanTheCount)
{
    PostMessageA(window_.get(), kPing, 0, 0);
    const DWORD before = GetTickCount();
    platform::DelayWithEvents(4);
    const DWORD after = GetTickCount();
    EXPECT_EQ(pingsHandled, 1);
    EXPECT_GT(after - before, 4u);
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

TEST_F(DelayWithEventsTest, LeavesAQuitMessageQueued)
{
    PostQuitMessage(7);
    platform::DelayWithEvents(4);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
