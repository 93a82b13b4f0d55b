// The runtime in this test's own process: loading, events, properties and loops.
// The runtime is started once (it is once per process); every test loads window 1
// afresh and closes it again.
#include "TestControls.h"

#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Runtime.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ControlRef;
using platform::ReadProperty;
using platform::WriteProperty;
using runtime_test::ChildWindowOf;

// Each reference is a window number and a control number; the tests use 99 to address the window
// itself, as writes to kMain change the main window's rectangle.
constexpr ControlRef kMain{1, 99}, kBox{1, 1}, kChild{1, 2}, kPanel{1, 3};
// Window 5's own reference, used only by the modal test to disable that window before the modal
// one opens.
constexpr ControlRef kOther{5, 99};

// Filled by the routines below in the order the runtime calls them; the fixture clears it after
// loading, so each test sees only the events it triggers.
std::vector<std::string> g_events;
// The main window's answer when asked whether it may close.
std::int32_t g_closeAnswer = 1;

void Record(const std::string& event) { g_events.push_back(event); }
std::string Enabled(HWND window) { return IsWindowEnabled(window) ? "1" : "0"; }

// Each window is found through one of its windowed controls: ChildWindowOf gives the child window,
// and GA_ROOT climbs to its top-level window. The result is null once that control is gone.
HWND MainWindow() { return GetAncestor(ChildWindowOf(1, 2), GA_ROOT); }
HWND ModalWindow() { return GetAncestor(ChildWindowOf(4, 1), GA_ROOT); }
HWND OtherWindow() { return GetAncestor(ChildWindowOf(5, 1), GA_ROOT); }

// Formats a press as name, x, y and key state; for example Press("BoxPressed", 3, 4, 0) gives
// "BoxPressed 3 4 0".
std::string Press(const char* name, std::int32_t x, std::int32_t y, std::int32_t keys)
{
    return std::string(name) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(keys);
}

// Routines the runtime calls by name. The close query returns g_closeAnswer to decide whether the
// window may close; the other routines only record.
const platform::NamedRoutine kRoutines[] = {
    {"MainCreated", [](auto) { Record(std::string("MainCreated visible=") + (IsWindowVisible(MainWindow()) ? "1" : "0")); }},
    {"MainCloseQuery",
     [](auto) {
         Record("MainCloseQuery");
         return g_closeAnswer;
     }},
    {"MainMoved", [](auto) { Record("MainMoved"); }},
    {"MainResized", [](auto) { Record("MainResized"); }},
    {"BoxPoked", [](auto) { Record("BoxPoked"); }},
    {"BoxPressed", [](platform::EventArgs a) { Record(Press("BoxPressed", a[0], a[1], a[2])); }},
    {"ChildPressed", [](platform::EventArgs a) { Record(Press("ChildPressed", a[0], a[1], a[2])); }},
    {"ModalCreated",
     [](auto) {
         Record("ModalCreated");
         // Both are taken from the queue inside the modal loop: Esc on the edit box, which
         // claims it, and then a press on the child.
         PostMessageA(ChildWindowOf(4, 2), WM_KEYDOWN, VK_ESCAPE, 0);
         PostMessageA(ChildWindowOf(4, 1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
     }},
    {"ModalPressed",
     [](auto) {
         // Runs inside the modal loop, so it sees main and other disabled and the modal window
         // enabled; posting Esc to the modal window itself then ends that loop.
         Record("ModalPressed main=" + Enabled(MainWindow()) + " other=" + Enabled(OtherWindow()) +
                " modal=" + Enabled(ModalWindow()));
         PostMessageA(ModalWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
     }},
};

// Kept at namespace scope so the pointer handed to StartRuntime stays valid for the whole run.
runtime_test::TestControlsLibrary g_testControls;

class RuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // Static, so these arrays outlive SetUp.
        static platform::SupportLibrary* const libraries[] = {&g_testControls};
        // The same library and function that FunctionCalledByNameIsFoundOnceAndWorks looks up by
        // name.
        static const platform::ExternalFunctionName functions[] = {{"shlwapi.dll", "PathIsDirectoryA"}};
        platform::StartRuntime({"TEST_TEMPLATES", libraries, functions, kRoutines});
    }
};
// Registering during static initialisation makes gtest call SetUp once before any test runs; gtest
// takes ownership of the environment.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

void ReleaseKeys()
{
    // An all-zero state releases every key for this thread, so a Ctrl or Alt set by one test
    // cannot leak into the key state another test expects.
    BYTE keys[256] = {};
    SetKeyboardState(keys);
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ChildRectInParent(HWND child)
{
    RECT rect = WindowRect(child);
    // Converts both corners from screen coordinates to the parent's client coordinates, treating
    // the RECT as two POINTs.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class LoadedMainWindow : public testing::Test {
protected:
    // Each test starts with window 1 freshly loaded. g_closeAnswer is reset because a test may
    // leave it at 0, which would keep the window from closing in TearDown.
    void SetUp() override
    {
        ReleaseKeys();
        g_events.clear();
        g_closeAnswer = 1;
        ASSERT_TRUE(platform::LoadWindow(1, 0, false));
        loadEvents_ = g_events;
        g_events.clear();
        main_ = MainWindow();
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override
    {
        // A test may already have closed the window. ProcessEvents then handles whatever the close
        // queued before the next test loads window 1 again.
        if (IsWindow(main_))
            SendMessageA(main_, WM_CLOSE, 0, 0);
        platform::ProcessEvents();
        ReleaseKeys();
    }

    std::vector<std::string> loadEvents_;
    HWND main_ = nullptr;
};

TEST_F(LoadedMainWindow, AnnouncesCreatedMovedResizedOnceBeforeShowingCentred)
{
    // Building raised nothing: neither the box's tries nor its resizing of the window.
    EXPECT_EQ(loadEvents_, (std::vector<std::string>{"MainCreated visible=0", "MainMoved", "MainResized"}));
    EXPECT_TRUE(IsWindowVisible(main_));
    const RECT rect = WindowRect(main_);
    // The window is 300 by 200 and centred on the primary screen; on a screen 1920 wide, for
    // example, left is (1920 - 300) / 2 = 810.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
}

TEST_F(LoadedMainWindow, ACloseQueryAnsweringZeroKeepsTheWindowOpen)
{
    g_closeAnswer = 0;
    SendMessageA(main_, WM_CLOSE, 0, 0);
    PostMessageA(main_, WM_KEYDOWN, VK_ESCAPE, 0);
    platform::ProcessEvents();
    EXPECT_TRUE(IsWindow(main_));
    EXPECT_TRUE(IsWindowVisible(main_));
    // Two refused queries: one from the sent WM_CLOSE and one from the posted Esc.
    EXPECT_EQ(g_events, (std::vector<std::string>{"MainCloseQuery", "MainCloseQuery"}));

    // Once the answer allows it, Esc closes the window; with no control focused the key
    // comes to the active window as a system key.
    g_closeAnswer = 1;
    PostMessageA(main_, WM_SYSKEYDOWN, VK_ESCAPE, 0);
    platform::ProcessEvents();
    EXPECT_FALSE(IsWindow(main_));
}

TEST_F(LoadedMainWindow, TemplateValuesReachTheControl)
{
    // Properties 9, 10 and 11 hold template values with an embedded zero, escaped characters and
    // an integer with the top bit set; each must arrive unaltered.
    const platform::Value image = ReadProperty(kBox, 9);
    const auto bytes = image.AsBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("abc\0def", 7));
    EXPECT_EQ(ReadProperty(kBox, 10).AsText().str(), "tab\tquote\" back\\");
    EXPECT_EQ(ReadProperty(kBox, 11).AsInt(), static_cast<std::int32_t>(0xA0808080u));
}

struct LimitCase {
    int index;
    int written;
    RECT expected; // left, top, right, bottom after the write, from 10, 10, 50, 40
};

TEST_F(LoadedMainWindow, CommonPlaceAndSizeAreLimitedAndKeepTheRest)
{
    // Each case starts from left 10, top 10, width 40 and height 30 and writes one property. Only
    // that property changes, and it is limited: for example, left 40000 becomes 32627 with the
    // width still 40, and width -1 becomes 0, so right equals left.
    const LimitCase cases[] = {
        {0, 40000, {32627, 10, 32667, 40}}, {0, -40000, {-32627, 10, -32587, 40}},
        {1, 32628, {10, 32627, 50, 32657}}, {1, -5, {10, -5, 50, 25}},
        {2, -1, {10, 10, 10, 40}},          {2, 50000, {10, 10, 32637, 40}},
        {3, 77, {10, 10, 50, 87}},          {3, -100, {10, 10, 50, 10}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE("property " + std::to_string(c.index) + " = " + std::to_string(c.written));
        // Indexes 0 to 3 are reset to 10, 10, 40 and 30, so every case starts from the same
        // rectangle.
        for (int index = 0; index < 4; ++index)
            WriteProperty(kBox, index, index < 2 ? 10 : (index == 2 ? 40 : 30));
        WriteProperty(kBox, c.index, c.written);
        EXPECT_EQ(ReadProperty(kBox, 0).AsInt(), c.expected.left);
        EXPECT_EQ(ReadProperty(kBox, 1).AsInt(), c.expected.top);
        // Properties 2 and 3 read back width and height, hence the differences of the expected
        // edges.
        EXPECT_EQ(ReadProperty(kBox, 2).AsInt(), c.expected.right - c.expected.left);
        EXPECT_EQ(ReadProperty(kBox, 3).AsInt(), c.expected.bottom - c.expected.top);
    }
}

TEST_F(LoadedMainWindow, MovingAPanelMovesTheWindowsOfItsControls)
{
    HWND child = ChildWindowOf(1, 2);
    // The child sits 5 to the right of the panel's left edge at 100, and 6 below its top.
    EXPECT_EQ(ChildRectInParent(child).left, 100 + 5);
    WriteProperty(kPanel, 0, 120);
    WriteProperty(kPanel, 1, 30);
    const RECT moved = ChildRectInParent(child);
    EXPECT_EQ(moved.left, 120 + 5);
    EXPECT_EQ(moved.top, 30 + 6);
    EXPECT_EQ(ReadProperty(kChild, 0).AsInt(), 5); // its own place stays relative to the panel
}

TEST_F(LoadedMainWindow, WindowHeightIsWrittenWithoutActivationAndRaisesNothing)
{
    // Another window of the thread is active; the write must not take the activation.
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                 nullptr);
    SetActiveWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);
    const RECT before = WindowRect(main_);

    // Property 3 of a window is its height.
    WriteProperty(kMain, 3, 150);
    platform::ProcessEvents();

    const RECT after = WindowRect(main_);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 300);
    EXPECT_EQ(after.bottom - after.top, 150);
    // Reading 2 and 3 of a window gives its whole rectangle.
    EXPECT_EQ(ReadProperty(kMain, 2).AsInt(), 300);
    EXPECT_EQ(ReadProperty(kMain, 3).AsInt(), 150);
    EXPECT_EQ(GetActiveWindow(), other);
    // The streamed front() is evaluated only when the check fails, that is, only when g_events is
    // not empty.
    EXPECT_TRUE(g_events.empty()) << g_events.front();
    DestroyWindow(other);

    // A window's left is limited the same way as a control's: -40000 becomes -32627.
    WriteProperty(kMain, 0, -40000);
    EXPECT_EQ(WindowRect(main_).left, -32627);
    EXPECT_EQ(WindowRect(main_).top, before.top);
}

TEST_F(LoadedMainWindow, ProgramWritesRaiseNoEventButResizesByOthersDo)
{
    WriteProperty(kBox, 8, 5); // the box tries to raise event 8 on every write
    EXPECT_EQ(ReadProperty(kBox, 8).AsInt(), 5);
    EXPECT_TRUE(g_events.empty());

    // Size and position changes made directly by SetWindowPos, not by property writes, reach the
    // routines once each and in call order.
    SetWindowPos(main_, nullptr, 0, 0, 280, 190, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(main_, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(g_events, (std::vector<std::string>{"MainResized", "MainMoved"}));
}

TEST_F(LoadedMainWindow, LeftButtonPressIsRaisedBeforeTheControlGetsIt)
{
    // Ctrl and Alt held: key state 1 + 4.
    BYTE keys[256] = {};
    keys[VK_CONTROL] = keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
    HWND child = ChildWindowOf(1, 2);
    // Posted, so ProcessEvents dispatches it through the runtime; the checks expect the event to
    // be recorded and the child's own procedure to count exactly one press.
    PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
    platform::ProcessEvents();
    EXPECT_EQ(g_events, (std::vector<std::string>{"ChildPressed 7 9 5"}));
    EXPECT_EQ(runtime_test::PressesReceived(1, 2), 1);
}

TEST_F(LoadedMainWindow, LeftButtonPressOnASurfaceControlGivesItsOwnCoordinates)
{
    // The press lands at (13, 14) in the main window's client area. The box, whose left and top
    // are 10 and 10, is hit, and the event reports 3 and 4 relative to the box.
    PostMessageA(main_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10 + 3, 10 + 4));
    platform::ProcessEvents();
    EXPECT_EQ(g_events, (std::vector<std::string>{"BoxPressed 3 4 0"}));
}

TEST_F(LoadedMainWindow, ProcessEventsLeavesAQuitMessageQueued)
{
    PostQuitMessage(7);
    // The checks below need ProcessEvents to leave WM_QUIT in the queue and the window open; code
    // 7 identifies the posted message.
    platform::ProcessEvents();
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_TRUE(IsWindow(main_));
}

TEST_F(LoadedMainWindow, ModalWindowDisablesTheOthersUntilClosedThenRestoresThem)
{
    ASSERT_TRUE(platform::LoadWindow(5, 0, false));
    HWND other = OtherWindow();
    WriteProperty(kOther, 6, 1); // disabled before the modal window opens
    ASSERT_FALSE(IsWindowEnabled(other));
    g_events.clear();

    // Parent 42 names no loaded window, so LoadWindow fails and ModalCreated is never raised.
    EXPECT_FALSE(platform::LoadWindow(4, 42, true)); // no such parent: nothing is loaded
    EXPECT_TRUE(g_events.empty());

    // A modal load returns only after the modal window has closed, so the events from inside its
    // loop are already recorded here.
    EXPECT_TRUE(platform::LoadWindow(4, 1, true));
    // The edit box kept its Esc; the window's own Esc closed it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"ModalCreated", "ModalPressed main=0 other=0 modal=1"}));
    EXPECT_EQ(ChildWindowOf(4, 1), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main_));
    // Window 5 was already disabled before the modal opened, and it stays disabled once the modal
    // closes.
    EXPECT_FALSE(IsWindowEnabled(other));
    SendMessageA(other, WM_CLOSE, 0, 0);
}

TEST(Runtime, WindowHiddenInItsTemplateStaysHidden)
{
    ASSERT_TRUE(platform::LoadWindow(6, 0, false));
    EXPECT_EQ(ReadProperty({6, 99}, 2).AsInt(), 120);
    EXPECT_EQ(ReadProperty({6, 99}, 5).AsInt(), 0);
    // Closed through the runtime; the width of a window that is no longer loaded reads as 0.
    platform::SendWindowMessage({6, 99}, WM_CLOSE, 0, 0);
    EXPECT_EQ(ReadProperty({6, 99}, 2).AsInt(), 0); // gone
}

TEST(Runtime, FunctionCalledByNameIsFoundOnceAndWorks)
{
    const platform::ExternalFunctionName name{"shlwapi.dll", "PathIsDirectoryA"};
    using PathCheck = BOOL WINAPI(LPCSTR);
    PathCheck* first = platform::ExternalFunction<PathCheck>(name);
    // A second lookup by the same name must return the same pointer.
    EXPECT_EQ(platform::ExternalFunction<PathCheck>(name), first);
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    // The current directory exists, so the function returns true; the made-up Z: path returns
    // false.
    EXPECT_TRUE(first(folder));
    EXPECT_FALSE(first("Z:\\no\\such\\folder"));
}

struct BlockCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

TEST(ByteBlock, CountedBlocksAreCheckedBeforeUse)
{
    using namespace std::string_literals;
    // The cases expect a 32-bit dimension count that must be 1, followed by a 32-bit length. Bytes
    // beyond that length are dropped, so "abcd" with length 3 gives "abc", and any malformed head
    // or a length past the end gives an empty block.
    const BlockCase cases[] = {
        {"well formed", "\1\0\0\0\3\0\0\0abcd"s, "abc"},
        {"empty", "\1\0\0\0\0\0\0\0"s, ""},
        {"two dimensions", "\2\0\0\0\3\0\0\0abc"s, ""},
        {"length past the end", "\1\0\0\0\4\0\0\0abc"s, ""},
        {"head cut short", "\1\0\0\0\3\0"s, ""},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = platform::ByteBlock::FromCounted(
            {reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
        EXPECT_EQ(std::string(block.bytes().begin(), block.bytes().end()), c.expected);
    }
    const auto resource = platform::ByteBlock::FromResource("TEST_BLOCK");
    EXPECT_EQ(std::string(resource.bytes().begin(), resource.bytes().end()), "XYZ");
    // A resource name that is not found gives an empty block, not a failure.
    EXPECT_TRUE(platform::ByteBlock::FromResource("NO_SUCH_BLOCK").empty());
}

} // namespace
