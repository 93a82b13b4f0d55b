// The kit's controls under real mouse and keyboard input: which events each gesture
// raises, in which order, and what the properties read back.
#include "KitFixture.h"

#include "platform/uikit/PropertyNumbers.h"

namespace kit_test {
namespace {

using platform::ReadProperty;
using platform::WriteProperty;
using namespace platform::uikit;
using EventList = std::vector<std::string>;

// Places in window 1 (400 x 300) where no control lies.
constexpr POINT kFreeBody{200, 165};
// Added to the edit box's own place, because the box lies on a panel at this point of the window's
// client area.
constexpr POINT kPanelOrigin{0, 200};

// A screen point 40 pixels right of the window's right edge and 20 below its top, so it always
// lies outside the window; e.g. right 500 and top 100 give (540, 120).
POINT Outside(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{r.right + 40, r.top + 20};
}

// The vector is cleared after the move because a moved-from vector is only valid, not surely
// empty. Without the clear, a later take could return stale events.
EventList TakeEvents()
{
    EventList taken = std::move(Events());
    Events().clear();
    return taken;
}

// A Clicked event needs both the press and the release over the button. The press alone raises
// only Down, and the release alone raises only Up.
TEST_F(KitWindow, ButtonClicksOnlyWhenReleasedOverTheButtonItWasPressedOn)
{
    Click(window_, CentreOf(kButton));
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonDown", "ButtonClicked", "ButtonUp"}));

    Drag(window_, CentreOf(kButton), kFreeBody);
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonDown"}));

    Drag(window_, kFreeBody, CentreOf(kButton));
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonUp"}));
}

// The disabled flag reads back the same through the button's own index and through the platform's
// common kDisabled index. A disabled button ignores a click entirely, and clearing the flag
// restores the full three-event sequence.
TEST_F(KitWindow, DisabledButtonTakesNoInputAndItsStateReadsBack)
{
    WriteProperty(kButton, button_ex::kDisabled, 1);
    WriteProperty(kButton, button_ex::kOpacity, 240);
    WriteProperty(kButton, button_ex::kCaption, "Install");
    EXPECT_TRUE(Events().empty()) << "program writes raise nothing";
    EXPECT_EQ(ReadProperty(kButton, button_ex::kDisabled).AsInt(), 1);
    EXPECT_EQ(ReadProperty(kButton, platform::kDisabled).AsInt(), 1);
    EXPECT_EQ(ReadProperty(kButton, button_ex::kOpacity).AsInt(), 240);
    EXPECT_EQ(ReadProperty(kButton, button_ex::kCaption).AsText().str(), "Install");

    Click(window_, CentreOf(kButton));
    EXPECT_EQ(TakeEvents(), EventList{});

    WriteProperty(kButton, button_ex::kDisabled, 0);
    Click(window_, CentreOf(kButton));
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonDown", "ButtonClicked", "ButtonUp"}));
}

// Each index reads back the other's write, so button_ex::kVisible and platform::kVisible reach the
// same state.
TEST_F(KitWindow, HiddenControlsTakeNoInput)
{
    WriteProperty(kButton, button_ex::kVisible, 0);
    EXPECT_EQ(ReadProperty(kButton, platform::kVisible).AsInt(), 0);
    Click(window_, CentreOf(kButton));
    EXPECT_EQ(TakeEvents(), EventList{});
    WriteProperty(kButton, platform::kVisible, 1);
    EXPECT_EQ(ReadProperty(kButton, button_ex::kVisible).AsInt(), 1);
    Click(window_, CentreOf(kButton));
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonDown", "ButtonClicked", "ButtonUp"}));
}

TEST_F(KitWindow, PictureClickRaisesEnterDownAndUp)
{
    Click(window_, CentreOf(kPicture));
    EXPECT_EQ(TakeEvents(), (EventList{"PictureEnter", "PictureDown", "PictureUp"}));
}

// The first half leaves the picture for a free point. The second half leaves the window
// altogether, so the leave notice comes only later, and SettleUntil waits until both events are
// in.
TEST_F(KitWindow, PictureLeaveComesWhenThePointerMovesOffOrLeavesTheWindow)
{
    MoveTo(window_, CentreOf(kPicture));
    MoveTo(window_, kFreeBody);
    EXPECT_EQ(TakeEvents(), (EventList{"PictureEnter", "PictureLeave"}));

    const POINT centre = CentreOf(kPicture);
    MoveTo(window_, POINT{centre.x + 2, centre.y + 1}); // not the pixel it left at: no move would come
    MoveTo(Outside(window_));
    EXPECT_TRUE(SettleUntil([] { return Events().size() >= 2; }));
    EXPECT_EQ(TakeEvents(), (EventList{"PictureEnter", "PictureLeave"}));
}

TEST_F(KitWindow, PointerRestingOnTheCaptionBandRaisesNothingMore)
{
    MoveTo(window_, CentreOf(kPicture));
    MoveTo(window_, POINT{250, 15}); // the band, where the window is dragged
    EXPECT_TRUE(SettleUntil([] { return Events().size() >= 2; }));
    EXPECT_EQ(TakeEvents(), (EventList{"PictureEnter", "PictureLeave"}));
    // No stream of leave notices while it rests there.
    int handled = 0;
    // Pumps messages directly for 1.5 seconds and counts each WM_MOUSELEAVE that it dispatches;
    // more than one means leave notices keep repeating while the pointer rests still.
    for (const ULONGLONG until = GetTickCount64() + 1500; GetTickCount64() < until;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            handled += message.message == WM_MOUSELEAVE;
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    EXPECT_LE(handled, 1);
}

// Pressing the picture and releasing away from it gives no Up. Pressing elsewhere and releasing
// over it gives Up without Down, and no ButtonUp, since the release is not over the button.
TEST_F(KitWindow, PictureUpOnlyForAReleaseOverIt)
{
    Drag(window_, CentreOf(kPicture), kFreeBody);
    EXPECT_EQ(TakeEvents(), (EventList{"PictureEnter", "PictureDown", "PictureLeave"}));

    Drag(window_, CentreOf(kButton), CentreOf(kPicture));
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonDown", "PictureEnter", "PictureUp"}));
}

// Unlike the picture, the label raises Up for any release over it, wherever the press began. It
// raises Clicked only when both the press and the release land on it, and Clicked comes before Up.
TEST_F(KitWindow, LabelUpComesForAnyReleaseOverIt)
{
    Drag(window_, CentreOf(kButton), CentreOf(kLabel));
    EXPECT_EQ(TakeEvents(), (EventList{"ButtonDown", "LabelUp"}));

    Drag(window_, kFreeBody, CentreOf(kLabel));
    EXPECT_EQ(TakeEvents(), (EventList{"LabelUp"}));

    Click(window_, CentreOf(kLabel));
    EXPECT_EQ(TakeEvents(), (EventList{"LabelClicked", "LabelUp"}));
}

// The template starts the box ticked. Each click flips the state before ClickedChoice's routine
// reads it, so the first click records ticked=0 and the second ticked=1.
TEST_F(KitWindow, ChoiceFlipsThenRaisesClickedThenUp)
{
    ASSERT_EQ(ReadProperty(kChoice, choicebox_ex::kTicked).AsInt(), 1);
    Click(window_, CentreOf(kChoice));
    EXPECT_EQ(TakeEvents(), (EventList{"ChoiceClicked ticked=0", "ChoiceUp"}));
    Click(window_, CentreOf(kChoice));
    EXPECT_EQ(TakeEvents(), (EventList{"ChoiceClicked ticked=1", "ChoiceUp"}));
}

// A drag out of the box raises nothing, and a drag into it raises only Up; neither one flips the
// state.
TEST_F(KitWindow, ChoiceKeepsItsStateUnlessPressedAndReleasedOnIt)
{
    Drag(window_, CentreOf(kChoice), kFreeBody);
    EXPECT_EQ(TakeEvents(), EventList{});
    Drag(window_, kFreeBody, CentreOf(kChoice));
    EXPECT_EQ(TakeEvents(), (EventList{"ChoiceUp"}));
    // The keyboard does not toggle it either.
    Tap(VK_SPACE);
    Tap(VK_RETURN);
    EXPECT_EQ(TakeEvents(), EventList{});
    EXPECT_EQ(ReadProperty(kChoice, choicebox_ex::kTicked).AsInt(), 1);
}

TEST_F(KitWindow, ProgressPositionIsKeptWithinZeroAndTheMaximum)
{
    struct Case {
        int maximum, written, expected;
    };
    // Each row holds maximum, written and expected. The position is held within 0 and the maximum:
    // -5 reads 0, 80 against a maximum of 50 reads 50, and a maximum of 0 forces any position to
    // 0.
    const Case cases[] = {{100, 40, 40}, {100, -5, 0}, {100, 150, 100}, {100, 100, 100}, {50, 80, 50}, {0, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.written) + " of " + std::to_string(c.maximum));
        WriteProperty(kBar, progressbar_ex::kMaximum, c.maximum);
        WriteProperty(kBar, progressbar_ex::kPosition, c.written);
        EXPECT_EQ(ReadProperty(kBar, progressbar_ex::kPosition).AsInt(), c.expected);
    }
    // Lowering the maximum pulls the position down with it.
    WriteProperty(kBar, progressbar_ex::kMaximum, 100);
    WriteProperty(kBar, progressbar_ex::kPosition, 90);
    WriteProperty(kBar, progressbar_ex::kMaximum, 60);
    EXPECT_EQ(ReadProperty(kBar, progressbar_ex::kPosition).AsInt(), 60);
}

// The program's own write raises nothing. Each user edit raises one event that carries the content
// after the edit. Ctrl+End puts the caret at the end, so "a" then "b" append to D:\x, and
// Backspace takes the "b" off again.
TEST_F(KitWindow, EditRaisesContentChangedForTheUsersChangesOnly)
{
    WriteProperty(kEdit, editbox_ex::kContent, "D:\\x");
    EXPECT_EQ(TakeEvents(), EventList{});
    EXPECT_EQ(ReadProperty(kEdit, editbox_ex::kContent).AsText().str(), "D:\\x");

    Click(window_, CentreOf(kEdit, kPanelOrigin));
    Tap(VK_END, {VK_CONTROL});
    Type("ab");
    Tap(VK_BACK);
    EXPECT_EQ(TakeEvents(), (EventList{"EditChanged D:\\xa", "EditChanged D:\\xab", "EditChanged D:\\xa"}));
}

TEST_F(KitWindow, EditTakesTypedChineseAsGbkText)
{
    // Typed as characters, not as keys of the keyboard's layout: the input language
    // (here the X keyboard's) has no Chinese, as with an input method on any system.
    // 淺 is 9C 5C in GBK: its second byte is a backslash.
    WriteProperty(kEdit, editbox_ex::kContent, "");
    Click(window_, CentreOf(kEdit, kPanelOrigin));
    TypeCharacters(L"C:\\测试 目录\\淺");
    EXPECT_EQ(ReadProperty(kEdit, editbox_ex::kContent).AsText().str(), "C:\\测试 目录\\淺");
    const EventList events = TakeEvents();
    // Guards events.back(), which must not be called on an empty list.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "EditChanged C:\\测试 目录\\淺");

    // The program's own GBK text shows as the same characters, and reads back unchanged.
    WriteProperty(kEdit, editbox_ex::kContent, "D:\\安装 目录");
    wchar_t shown[64] = {};
    // Reads the text of the window's first Edit child as wide characters, so the check covers what
    // the native control shows and not only the kit's stored value.
    GetWindowTextW(FindWindowExA(window_, nullptr, "Edit", nullptr), shown, 64);
    EXPECT_EQ(std::wstring(shown), L"D:\\安装 目录");
    EXPECT_EQ(ReadProperty(kEdit, editbox_ex::kContent).AsText().str(), "D:\\安装 目录");
    EXPECT_EQ(TakeEvents(), EventList{});
}

TEST_F(KitWindow, EscClosesTheWindowWithoutModifiersAlsoFromTheEditBox)
{
    Click(window_, CentreOf(kEdit, kPanelOrigin));
    // Escape with Ctrl, Shift or Alt held must leave the window open while the edit box has the
    // focus.
    for (WORD modifier : {VK_CONTROL, VK_SHIFT, VK_MENU}) {
        SCOPED_TRACE(modifier);
        Tap(VK_ESCAPE, {modifier});
        EXPECT_TRUE(IsWindow(window_));
    }
    Tap(VK_ESCAPE);
    // The window closes later, so SettleUntil pumps until the handle is no longer a window.
    EXPECT_TRUE(SettleUntil([this] { return !IsWindow(window_); }));
}

TEST_F(KitWindow, EscClosesTheWindowFromItsSurface)
{
    Click(window_, kFreeBody);
    Tap(VK_ESCAPE, {VK_SHIFT});
    EXPECT_TRUE(IsWindow(window_));
    Tap(VK_ESCAPE);
    EXPECT_TRUE(SettleUntil([this] { return !IsWindow(window_); }));
}

TEST_F(KitWindow, TitleLabelTakesThePressItself)
{
    // The press at (20, 20) must raise only TitlePressed: no Up or Clicked follows the release.
    Click(window_, POINT{20, 20});
    EXPECT_EQ(TakeEvents(), (EventList{"TitlePressed"}));
}

} // namespace
} // namespace kit_test
