// The main window's template (setup/resources/main_window.tmpl) on the runtime and the
// kit: every control at its place with its first values, and every event reaching the
// routine that the template binds to it, under real input at the layout's places.
#include "KitRuntime.h"
#include "UserInput.h"

#include "platform/extcontrols/TransparentLabel.h"
#include "platform/runtime/Runtime.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/MainWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit_test {
namespace {

using platform::ReadProperty;
using platform::WriteProperty;
using namespace platform::uikit;
using EventList = std::vector<std::string>;

// Names of the bound routines in the order they ran; TakeRoutines drains the list.
std::vector<std::string> g_routines;

platform::NamedRoutine Recorder(const char* name)
{
    return {name, [name](platform::EventArgs) { g_routines.emplace_back(name); }};
}

// Every name of the program's routine table that the main window binds.
const platform::NamedRoutine kRoutines[] = {
    Recorder("OnMainWindowCreated"),   Recorder("OnInstallButtonClicked"), Recorder("OnPanelLinkReleased"),
    Recorder("OnFolderEditChanged"),   Recorder("OnBrowseButtonClicked"),  Recorder("OnAgreeBoxClicked"),
    Recorder("OnTitleLabelMouseDown"), Recorder("OnClosePictureMouseEnter"), Recorder("OnClosePictureMouseLeave"),
    Recorder("OnClosePictureMouseDown"), Recorder("OnClosePictureMouseUp"), Recorder("OnLicenceLinkReleased"),
    Recorder("OnMainWindowCloseQuery"),
};

class MainWindowEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        StartKitRuntime("MAIN_TEMPLATES", kRoutines);
    }
};
// Registering at static initialization starts the runtime once, with MAIN_TEMPLATES and these
// routines, before any test.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

EventList TakeRoutines()
{
    // The list is cleared after the move, since a moved-from vector is only guaranteed valid, not
    // empty.
    EventList taken = std::move(g_routines);
    g_routines.clear();
    return taken;
}

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ReleaseEverything();
        MoveTo(POINT{2, 2});
        // Cleared before loading, so loadRoutines_ ends up holding exactly the routines that ran
        // while the window loaded and settled.
        g_routines.clear();
        ASSERT_TRUE(platform::LoadWindow(setup::kMainWindow, 0, false));
        window_ = GetActiveWindow();
        ASSERT_NE(window_, nullptr);
        Settle();
        loadRoutines_ = TakeRoutines();
    }
    // Nothing is cleared here, because the next SetUp clears g_routines before it loads the
    // window.
    void TearDown() override
    {
        ReleaseEverything();
        if (IsWindow(window_))
            SendMessageA(window_, WM_CLOSE, 0, 0);
        Settle();
    }

    HWND window_ = nullptr;
    EventList loadRoutines_;
};

TEST_F(MainWindow, ControlsLieAtTheirPlaces)
{
    struct Place {
        platform::ControlRef control;
        int left, top, width, height;
    };
    const Place places[] = {
        {setup::进度条EX1, 4, 316, 502, 10},  {setup::ZIP压缩1, 376, 64, 26, 26},   {setup::按钮EX2, 432, 17, 64, 30},
        {setup::标签EX4, 8, 16, 72, 32},      {setup::编辑框EX1, 80, 17, 344, 30},  {setup::外形框EX1, 0, 336, 510, 64},
        {setup::标签EX3, 416, 280, 79, 40},   {setup::图片框EX1, 466, 9, 35, 25},   {setup::透明标签1, 16, 4, 448, 40},
        {setup::标签EX2, 149, 280, 79, 40},   {setup::选择框EX1, 32, 280, 117, 40}, {setup::标签EX1, 25, 244, 460, 32},
        {setup::按钮EX1, 181, 200, 148, 40},  {setup::图片框1, 210, 72, 90, 90},    {setup::窗口EX1, 0, 0, 60, 60},
    };
    // SCOPED_TRACE names the control's number in any failure inside this pass.
    for (const Place& p : places) {
        SCOPED_TRACE(p.control.control);
        EXPECT_EQ(ReadProperty(p.control, platform::kLeft).AsInt(), p.left);
        EXPECT_EQ(ReadProperty(p.control, platform::kTop).AsInt(), p.top);
        EXPECT_EQ(ReadProperty(p.control, platform::kWidth).AsInt(), p.width);
        EXPECT_EQ(ReadProperty(p.control, platform::kHeight).AsInt(), p.height);
    }
    EXPECT_EQ(ReadProperty(setup::主窗口, platform::kWidth).AsInt(), 510);
    EXPECT_EQ(ReadProperty(setup::主窗口, platform::kHeight).AsInt(), 397);
}

TEST_F(MainWindow, ControlsStartWithTheirTextsAndValues)
{
    constexpr int kWhite = 0xFFFFFF;
    struct Expected {
        platform::ControlRef control;
        int index;
        const char* text; // nullptr: compare the number
        int number;
    };
    // Rows with a text compare strings and ignore number; rows with nullptr compare number against
    // AsInt().
    const Expected values[] = {
        {setup::进度条EX1, progressbar_ex::kPosition, nullptr, 0},
        {setup::进度条EX1, progressbar_ex::kMaximum, nullptr, 100},
        {setup::进度条EX1, progressbar_ex::kVisible, nullptr, 1},
        {setup::按钮EX2, button_ex::kCaption, "浏览...", 0},
        {setup::按钮EX2, button_ex::kCaptionColour, nullptr, 0},
        {setup::标签EX4, label_ex::kText, "安装到：", 0},
        {setup::标签EX4, label_ex::kAlignment, nullptr, 4},
        {setup::标签EX4, label_ex::kWrap, nullptr, 1},
        {setup::编辑框EX1, editbox_ex::kContent, "C:\\kovrz", 0},
        {setup::编辑框EX1, editbox_ex::kSkin, nullptr, kSkinEditbox},
        {setup::外形框EX1, shapeframe_ex::kSkin, nullptr, kSkinShapeframe},
        {setup::标签EX3, label_ex::kText, "自定义", 0},
        {setup::标签EX3, label_ex::kTextColour, nullptr, kWhite},
        {setup::图片框EX1, picture_ex::kSkin, nullptr, kSkinPicture},
        {setup::透明标签1, platform::extcontrols::transparent_label::kText, "Qelvo进销存 7.3", 0},
        {setup::透明标签1, platform::extcontrols::transparent_label::kFontHeight, nullptr, 14},
        {setup::透明标签1, platform::extcontrols::transparent_label::kFontWeight, nullptr, 700},
        {setup::标签EX2, label_ex::kText, "用户许可协议", 0},
        {setup::标签EX2, label_ex::kTextColour, nullptr, kWhite},
        {setup::选择框EX1, choicebox_ex::kCaption, "我已经阅读并同意", 0},
        {setup::选择框EX1, choicebox_ex::kTicked, nullptr, 1},
        {setup::选择框EX1, choicebox_ex::kCaptionColour, nullptr, kWhite},
        {setup::标签EX1, label_ex::kText, "C:\\kovrz", 0},
        {setup::标签EX1, label_ex::kTextColour, nullptr, kWhite},
        {setup::按钮EX1, button_ex::kCaption, "极速安装", 0},
        {setup::按钮EX1, button_ex::kOpacity, nullptr, 240},
        {setup::按钮EX1, button_ex::kDisabled, nullptr, 0},
        {setup::窗口EX1, window_ex::kOuterBorderColour, nullptr, 0},
        {setup::窗口EX1, window_ex::kShowTitle, nullptr, 0},
        {setup::窗口EX1, window_ex::kShowCaptionButtons, nullptr, 0},
        {setup::窗口EX1, window_ex::kResizable, nullptr, 0},
        {setup::窗口EX1, window_ex::kMoveMode, nullptr, 1},
        {setup::窗口EX1, window_ex::kWindowOpacity, nullptr, 255},
        {setup::窗口EX1, window_ex::kFrameOpacity, nullptr, 255},
    };
    for (const Expected& v : values) {
        SCOPED_TRACE(std::to_string(v.control.control) + " property " + std::to_string(v.index));
        if (v.text)
            EXPECT_EQ(ReadProperty(v.control, v.index).AsText().str(), v.text);
        else
            EXPECT_EQ(ReadProperty(v.control, v.index).AsInt(), v.number);
    }
    // The images are in the template itself.
    EXPECT_FALSE(ReadProperty(setup::窗口EX1, window_ex::kSkinImage).AsBytes().empty());
    // These are checked only for being non-empty, not for their contents.
    EXPECT_FALSE(ReadProperty(setup::窗口EX1, window_ex::kCaptionButtons).AsBytes().empty());
    EXPECT_FALSE(ReadProperty(setup::图片框1, 8).AsBytes().empty());
}

TEST_F(MainWindow, EventsReachTheRoutinesBoundToThem)
{
    // Loading the window must run only the creation routine.
    EXPECT_EQ(loadRoutines_, EventList{"OnMainWindowCreated"});
    const struct {
        POINT at;
        const char* routine;
    } clicks[] = {
        {{255, 220}, "OnInstallButtonClicked"}, {{60, 300}, "OnAgreeBoxClicked"},
        {{188, 300}, "OnLicenceLinkReleased"},  {{455, 300}, "OnPanelLinkReleased"},
        {{40, 24}, "OnTitleLabelMouseDown"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.routine);
        Click(window_, click.at);
        EXPECT_EQ(TakeRoutines(), EventList{click.routine});
        MoveTo(window_, POINT{120, 190}); // the frame's body between the clicks
    }

    // (483, 21) lies within 图片框EX1, which spans 466 to 501 by 9 to 34. A press and a release in
    // place, then a move off, must give enter, down, up and leave in that order.
    MoveTo(window_, POINT{483, 21});
    LeftDown();
    LeftUp();
    MoveTo(window_, POINT{400, 180});
    EXPECT_EQ(TakeRoutines(), (EventList{"OnClosePictureMouseEnter", "OnClosePictureMouseDown",
                                         "OnClosePictureMouseUp", "OnClosePictureMouseLeave"}));

    // The lower panel comes into view at 400 pixels.
    WriteProperty(setup::主窗口, platform::kHeight, 400);
    // Read as offsets from 外形框EX1's top of 336, 按钮EX2 spans 432 to 496 by 353 to 383, which holds
    // (464, 368), and 编辑框EX1 spans 80 to 424 over the same rows, which holds (250, 368).
    Click(window_, POINT{464, 368});
    EXPECT_EQ(TakeRoutines(), EventList{"OnBrowseButtonClicked"});
    Click(window_, POINT{250, 368});
    Type("x");
    // Clicking into the box runs nothing. Typing one character runs the change routine once.
    EXPECT_EQ(TakeRoutines(), EventList{"OnFolderEditChanged"});
}

} // namespace
} // namespace kit_test
