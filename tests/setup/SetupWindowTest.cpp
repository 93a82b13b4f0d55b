// The built setup program's main window as a user meets it: the install folder taken
// from an earlier installation's INI file, the licence consent, the licence window and
// the ways to leave without installing. Each case starts from a machine without the
// product.
#include "setup/InstallTraces.h"
#include "setup/SetupUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace qtest;

const std::string kFolder = "C:\\kovrz\\";

// The licence agreement in the program's code page, converted here from the UTF-8
// source built into this test.
std::string LicenceText()
{
    const HRSRC found = FindResourceA(nullptr, "LICENCE_SOURCE", MAKEINTRESOURCEA(10)); // RT_RCDATA
    const char* utf8 = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const int size = static_cast<int>(SizeofResource(nullptr, found));
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, size, wide.data(), size)));
    std::string ansi(wide.size() * 2, '\0');
    ansi.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                             ansi.data(), static_cast<int>(ansi.size()), nullptr,
                                                             nullptr)));
    return ansi;
}

// The text of a window of the program (another process).
std::string WindowText(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return "<no answer>";
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             5000, &copied))
        return "<no answer>";
    text.resize(copied);
    return text;
}

// Waits for the main window of the program just started.
void WaitForMainWindow(RunningSetup& setup)
{
    ASSERT_TRUE(setup.Started()) << setup.StartFailure();
    ASSERT_NE(setup.WaitForMainWindow(), nullptr) << "no main window";
}

TEST(SetupWindowTest, TakesTheFolderOfAnEarlierInstallationUnlessItIsExcluded)
{
    const struct {
        const char* name;
        std::optional<std::string> iniValue; // nothing: no INI file
        std::string shown;
    } cases[] = {
        {"no INI file", std::nullopt, "C:\\kovrz"},
        {"an earlier folder, as it stands", "C:\\qtest\\Q", "C:\\qtest\\Q"},
        {"the desktop", DesktopFolder(), "C:\\kovrz"},
        {"the INI file's own folder", "C:\\Qelvo软件\\Qelvo进销存\\", "C:\\kovrz"},
        {"the maker's folder", "C:\\Qelvo软件\\", "C:\\kovrz"},
        {"the maker's folder without its backslash: compared exactly", "C:\\Qelvo软件", "C:\\Qelvo软件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanMachine machine;
        if (c.iniValue)
            WriteEarlierInstallFolder(*c.iniValue);
        RunningSetup setup;
        ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(setup));
        EXPECT_EQ(setup.MainHeight(), layout::kPanelClosedHeight);

        // Opening the panel shows the folder label's text in the edit box.
        setup.Click(layout::kPanelLink);
        ASSERT_TRUE(setup.WaitForMainHeight(layout::kPanelOpenHeight)) << "height " << setup.MainHeight();
        EXPECT_EQ(setup.FolderText(), c.shown);
        setup.Click(layout::kPanelLink);
        ASSERT_TRUE(setup.WaitForMainHeight(layout::kPanelClosedHeight)) << "height " << setup.MainHeight();
        EXPECT_EQ(setup.FolderText(), c.shown) << "closing keeps the text";

        setup.Click(layout::kClosePicture);
        EXPECT_EQ(setup.WaitForExit(), 0u);
    }
}

TEST(SetupWindowTest, TheLicenceBoxSwitchesTheInstallButton)
{
    const CleanMachine machine;
    RunningSetup setup;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(setup));

    setup.Click(layout::kAgreeBox); // unticks: the install button is disabled
    setup.Click(layout::kInstallButton);
    // Clicks are handled in order: once the panel opens, the install click has been too.
    setup.Click(layout::kPanelLink);
    ASSERT_TRUE(setup.WaitForMainHeight(layout::kPanelOpenHeight)) << "height " << setup.MainHeight();
    ASSERT_FALSE(Exists(kInstallFolder)) << "installed without consent";
    setup.Click(layout::kPanelLink);
    ASSERT_TRUE(setup.WaitForMainHeight(layout::kPanelClosedHeight));

    setup.Click(layout::kAgreeBox); // ticks again: enabled
    setup.Click(layout::kInstallButton);
    EXPECT_TRUE(WaitUntil([&] { return InstallationFinished(kFolder) || setup.WaitForExit(0); }, 60000) &&
                InstallationFinished(kFolder))
        << "no installation";

    setup.Click(layout::kEmptySpot);
    ASSERT_TRUE(setup.WaitForActive(setup.MainWindow()));
    Tap(VK_ESCAPE);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(SetupWindowTest, TheLicenceLinkOpensTheLicenceWindowModally)
{
    const CleanMachine machine;
    RunningSetup setup;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(setup));
    const HWND main = setup.MainWindow();

    setup.Click(layout::kLicenceLink);
    const HWND licence = setup.WaitForWindowOfSize(369, 397);
    ASSERT_NE(licence, nullptr) << "no licence window";
    RECT place{};
    GetWindowRect(licence, &place);
    EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - 369) / 2) << "centred";
    EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - 397) / 2) << "centred";
    EXPECT_FALSE(IsWindowEnabled(main)) << "modal";

    // The licence text box lies 16 pixels in from the sides and the bottom and 48 from
    // the top: 16, 48, 337 x 333. Its text window sits inside it, a few pixels in.
    const HWND text = FindWindowExA(licence, nullptr, "Edit", nullptr);
    ASSERT_NE(text, nullptr) << "no text box";
    RECT box{};
    GetWindowRect(text, &box);
    OffsetRect(&box, -place.left, -place.top);
    constexpr RECT kBox{16, 48, 16 + 337, 48 + 333};
    constexpr int kMaxInset = 8;
    EXPECT_TRUE(box.left >= kBox.left && box.left <= kBox.left + kMaxInset) << "left " << box.left;
    EXPECT_TRUE(box.top >= kBox.top && box.top <= kBox.top + kMaxInset) << "top " << box.top;
    EXPECT_TRUE(box.right <= kBox.right && box.right >= kBox.right - kMaxInset) << "right " << box.right;
    EXPECT_TRUE(box.bottom <= kBox.bottom && box.bottom >= kBox.bottom - kMaxInset) << "bottom " << box.bottom;

    // The agreement arrives byte for byte: 2,016 bytes in 20 lines, each break a CR LF
    // pair. A Windows edit box breaks lines at CR LF only and would run lines joined by a
    // bare LF together (Wine's breaks at either, so only the bytes can show it).
    const std::string agreement = WindowText(text);
    EXPECT_EQ(agreement, LicenceText());
    EXPECT_EQ(agreement.size(), 2016u);
    std::size_t pairs = 0, lineFeeds = 0, returns = 0;
    for (std::size_t at = 0; at < agreement.size(); ++at) {
        lineFeeds += agreement[at] == '\n';
        returns += agreement[at] == '\r';
        pairs += agreement.compare(at, 2, "\r\n") == 0;
    }
    EXPECT_EQ(pairs, 19u);
    EXPECT_EQ(lineFeeds, pairs) << "a line feed without its carriage return";
    EXPECT_EQ(returns, pairs) << "a carriage return without its line feed";
    EXPECT_FALSE(agreement.ends_with("\n")) << "no break after the last line";

    // The main window takes no input meanwhile: its close picture does nothing.
    setup.Click(layout::kClosePicture);
    EXPECT_FALSE(setup.WaitForExit(300)) << "the main window took a click";

    ASSERT_TRUE(setup.WaitForActive(licence)) << "the licence window is not active";
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(licence); }, 5000)) << "Esc left the licence window open";
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 5000)) << "the main window stays disabled";

    setup.Click(layout::kClosePicture);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(SetupWindowTest, EndsWithCodeZeroAndInstallsNothingWhenLeft)
{
    const struct {
        const char* name;
        std::function<void(const RunningSetup&)> leave;
    } ways[] = {
        {"the close picture", [](const RunningSetup& setup) { setup.Click(layout::kClosePicture); }},
        {"Esc",
         [](const RunningSetup& setup) {
             setup.Click(layout::kEmptySpot);
             ASSERT_TRUE(setup.WaitForActive(setup.MainWindow()));
             Tap(VK_ESCAPE);
         }},
        {"Esc while editing the folder",
         [](const RunningSetup& setup) {
             setup.Click(layout::kPanelLink);
             ASSERT_TRUE(setup.WaitForMainHeight(layout::kPanelOpenHeight));
             setup.Click(layout::kFolderEdit);
             ASSERT_TRUE(setup.WaitForFocus(setup.FolderEdit()));
             Tap(VK_ESCAPE);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const CleanMachine machine;
        RunningSetup setup;
        ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(setup));
        way.leave(setup);
        EXPECT_EQ(setup.WaitForExit(), 0u);
        EXPECT_FALSE(Exists(kInstallFolder));
        EXPECT_FALSE(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName"));
    }
}

} // namespace
