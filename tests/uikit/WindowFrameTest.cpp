// The window frame: the caption and border taken away, hit zones, caption buttons,
// size limits, moving and resizing by dragging.
#include "KitFixture.h"

#include "platform/uikit/PropertyNumbers.h"

#include <thread>

namespace kit_test {
namespace {

using platform::ReadProperty;
using platform::WriteProperty;

// The window's whole rectangle in screen coordinates; it stays all zeros if GetWindowRect fails.
RECT WindowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Asks the window directly which zone a client point falls in, the way the system would. The point
// is converted to screen coordinates and packed into lParam, and the pointer is not moved.
LRESULT HitTest(HWND window, POINT client)
{
    const POINT screen = OnScreen(window, client);
    return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

// Caption buttons sit at the right end of the caption band: minimise 28, maximise 28
// and close 39 pixels wide, 2 pixels in from the top and 6 from the right edge.
POINT CaptionButton(HWND window, int fromRight)
{
    RECT client{};
    GetClientRect(window, &client);
    // Widths are listed from the right: close, maximise, minimise.
    const int widths[] = {39, 28, 28};
    int right = client.right - 6;
    // With a client width of 369, maximise gives right = 369 - 6 - 39 = 324, so its centre is 324
    // - 28 / 2 = 310. Close gives 363 - 19 = 344.
    for (int i = 0; i < fromRight; ++i)
        right -= widths[i];
    return POINT{right - widths[fromRight] / 2, 12};
}
// These are indices into the widths above, counted from the right edge.
constexpr int kClose = 0, kMaximise = 1, kMinimise = 2;

// The system's move and size loops run inside the press: the rest of the gesture must
// come from another thread.
void DragInLoop(HWND window, POINT from, POINT by)
{
    const POINT start = OnScreen(window, from);
    MoveTo(start);
    // The wait lets LeftDown enter the system's loop before any move arrives. Each of four steps
    // adds a quarter of `by`: for {40, 30} the pointer reaches +10,+7, +20,+15, +30,+22 and
    // +40,+30. The button-up ends the loop.
    std::thread rest([start, by] {
        Sleep(300);
        for (int step = 1; step <= 4; ++step) {
            SendMoveTo(POINT{start.x + by.x * step / 4, start.y + by.y * step / 4});
            Sleep(60);
        }
        SendLeftUp();
    });
    // The press does not return until the loop ends, so everything after the press has to come
    // from the thread above.
    LeftDown();
    rest.join();
    Settle();
}

TEST_F(KitWindow, FrameTakesCaptionAndBorderAwayAndKeepsTheSystemMenu)
{
    const LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    RECT client{};
    GetClientRect(window_, &client);
    const RECT window = WindowRect(window_);
    // A client area the size of the whole window means there is no non-client frame left.
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
}

TEST_F(KitWindow, CaptionBandDragsOnlyWhereNoControlLies)
{
    struct Case {
        POINT at;
        LRESULT expected;
    };
    const Case cases[] = {
        {{250, 15}, HTCAPTION}, {{250, 29}, HTCAPTION}, {{250, 30}, HTCLIENT}, // the band is 30 high
        {{360, 15}, HTCLIENT},                                                // the picture lies there
        {{1, 150}, HTCLIENT},   {{398, 298}, HTCLIENT},                       // not resizable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        // Row 30 is the first row below the caption band. A point over a control stays client even
        // inside the band.
        EXPECT_EQ(HitTest(window_, c.at), c.expected);
    }
}

TEST_F(FramedWindow, HitZonesComeInOrderAndAreGoneWhileMaximised)
{
    struct Case {
        POINT at;
        LRESULT expected;
    };
    const Case cases[] = {
        {{2, 2}, HTTOPLEFT},      {{366, 1}, HTTOPRIGHT}, {{0, 394}, HTBOTTOMLEFT}, {{368, 396}, HTBOTTOMRIGHT},
        {{4, 200}, HTLEFT},       {{364, 200}, HTRIGHT},  {{180, 4}, HTTOP},        {{180, 392}, HTBOTTOM},
        {{5, 200}, HTCLIENT},     {{180, 5}, HTCAPTION},  {{100, 29}, HTCAPTION},   {{100, 30}, HTCLIENT},
        {{100, 200}, HTCLIENT},   {{366, 12}, HTRIGHT},   // the edge comes before the close button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        EXPECT_EQ(HitTest(window_, c.at), c.expected);
    }
    // The close button reports client rather than caption, so a press on it is not taken as the
    // start of a move.
    EXPECT_EQ(HitTest(window_, CaptionButton(window_, kClose)), HTCLIENT);

    // Maximised: neither moved nor resized by dragging.
    ShowWindow(window_, SW_MAXIMIZE);
    Settle();
    RECT client{};
    GetClientRect(window_, &client);
    // The points cover a corner, the caption band, the far corner and the left edge. Each would be
    // a move or resize zone if the window were not maximised.
    for (POINT at : {POINT{2, 2}, POINT{100, 15}, POINT{client.right - 1, client.bottom - 1}, POINT{0, 200}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y) + " maximised");
        EXPECT_EQ(HitTest(window_, at), HTCLIENT);
    }
}

TEST_F(FramedWindow, SizeLimitsAreTheCaptionBandAndTheWorkArea)
{
    MINMAXINFO info{};
    SendMessageA(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The minimum height is just the caption band. The minimum width must leave room for the three
    // buttons, 95 pixels, plus some title.
    EXPECT_EQ(info.ptMinTrackSize.y, 30);
    // At least the three buttons and some title.
    EXPECT_GT(info.ptMinTrackSize.x, 39 + 28 + 28 + 20);
    EXPECT_LT(info.ptMinTrackSize.x, 200);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The maximum size is the work area, not the whole screen.
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);
}

TEST_F(FramedWindow, CaptionButtonsActOnPressAndReleaseOnTheSameButton)
{
    // Releasing away from the button that was pressed does nothing.
    Drag(window_, CaptionButton(window_, kClose), POINT{100, 200});
    EXPECT_TRUE(IsWindow(window_));
    // Pressing one button and releasing on another also does nothing.
    Drag(window_, CaptionButton(window_, kMaximise), CaptionButton(window_, kMinimise));
    EXPECT_FALSE(IsZoomed(window_));
    EXPECT_FALSE(IsIconic(window_));

    Click(window_, CaptionButton(window_, kMaximise));
    EXPECT_TRUE(IsZoomed(window_));
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT maximised = WindowRect(window_);
    EXPECT_EQ(maximised.right - maximised.left, work.right - work.left);
    Click(window_, CaptionButton(window_, kMaximise)); // now the restore face
    EXPECT_FALSE(IsZoomed(window_));
    EXPECT_EQ(ReadProperty(kFramed, 2).AsInt(), 369);

    Click(window_, CaptionButton(window_, kMinimise));
    EXPECT_TRUE(IsIconic(window_));
    ShowWindow(window_, SW_RESTORE);
    Settle();

    Click(window_, CaptionButton(window_, kClose));
    // The window may be destroyed only once later messages are handled, so this waits for it.
    EXPECT_TRUE(SettleUntil([this] { return !IsWindow(window_); }));
}

TEST_F(FramedWindow, CaptionBandMovesAndEdgesResizeButNotWhileMaximised)
{
    const RECT before = WindowRect(window_);
    // Moving keeps the width and shifts the window by exactly the distance dragged.
    DragInLoop(window_, POINT{100, 15}, POINT{40, 30});
    const RECT moved = WindowRect(window_);
    EXPECT_EQ(moved.left - before.left, 40);
    EXPECT_EQ(moved.top - before.top, 30);
    EXPECT_EQ(moved.right - moved.left, 369);

    // This point lies in the bottom-right corner zone, so the size grows by the offset while the
    // left edge stays put.
    DragInLoop(window_, POINT{367, 395}, POINT{60, 50});
    const RECT resized = WindowRect(window_);
    EXPECT_EQ(resized.left, moved.left);
    EXPECT_EQ(resized.right - resized.left, 369 + 60);
    EXPECT_EQ(resized.bottom - resized.top, 397 + 50);

    ShowWindow(window_, SW_MAXIMIZE);
    Settle();
    const RECT maximised = WindowRect(window_);
    // While maximised the caption band is client, so the same drag leaves the window where it is.
    DragInLoop(window_, POINT{100, 15}, POINT{40, 30});
    const RECT after = WindowRect(window_);
    EXPECT_EQ(after.left, maximised.left);
    EXPECT_EQ(after.top, maximised.top);
}

TEST_F(FramedWindow, FrameSettingsReadBack)
{
    using namespace platform::uikit;
    // The cast compares the 32 bits as unsigned, since this colour has its top bit set.
    EXPECT_EQ(static_cast<std::uint32_t>(ReadProperty(kFramedFrame, window_ex::kOuterBorderColour).AsInt()),
              0xA0808080u);
    EXPECT_EQ(ReadProperty(kFramedFrame, window_ex::kTitle).AsText().str(), "Terms");
    EXPECT_EQ(ReadProperty(kFramedFrame, window_ex::kResizable).AsInt(), 1);
    EXPECT_EQ(ReadProperty(kFramedFrame, window_ex::kMinHeight).AsInt(), -1);
    const LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
}

} // namespace
} // namespace kit_test
