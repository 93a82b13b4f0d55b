// The built setup program installing the product as a user drives it: into the preset
// folder, over an earlier installation, and after an invalid folder typed into the
// lower panel. Each case starts from a machine without the product.
#include "setup/InstallTraces.h"
#include "setup/MessageBoxAnswerer.h"
#include "setup/SetupUser.h"
#include "support/PixelsAlike.h"
#include "support/SyntheticInput.h"
#include "support/UnixLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qtest;

const std::string kFolder = "C:\\kovrz\\";
const std::string kMainProgram = kFolder + "Qelvo进销存.exe";
const std::string kArchive = kFolder + "Qelvo进销存.zip";
constexpr DWORD kInstallTimeoutMs = 60000;

const char* const kProductFiles[] = {
    "QelvoCore.dll", "QelvoData.dll", "QelvoDb.dll", "QelvoUi.dll", "QelvoSkin.dll", "QelvoGrid.dll",
    "QelvoChart.dll", "QelvoPrint.dll", "QelvoReport.dll", "QelvoExcel.dll", "QelvoBarcode.dll",
    "QelvoImage.dll", "QelvoCrypt.dll", "QelvoNet.dll", "QelvoSync.dll", "QelvoBackup.dll",
    "QelvoUpdate.dll", "QelvoInventory.dll", "QelvoSales.dll", "QelvoPurchase.dll", "QelvoFinance.dll",
    "QelvoCustomer.dll", "Uninstall.exe", "更新说明.txt", "Qelvo进销存.exe",
};

// A click at a point of the main window, as input events to send.
std::vector<INPUT> ClickAt(HWND window, POINT inWindow)
{
    using namespace qtest::input;
    RECT frame{};
    GetWindowRect(window, &frame);
    return {Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                  Normalised(frame.left + inWindow.x, GetSystemMetrics(SM_CXSCREEN)),
                  Normalised(frame.top + inWindow.y, GetSystemMetrics(SM_CYSCREEN))),
            Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)};
}

class SetupInstallsTest : public testing::Test {
protected:
    // Starts the program on the machine as the test has laid it out.
    void Start()
    {
        setup_.emplace();
        ASSERT_TRUE(setup_->Started()) << setup_->StartFailure();
        ASSERT_NE(setup_->WaitForMainWindow(), nullptr) << "no main window";
    }
    RunningSetup& Program() { return *setup_; }

    // "完成安装" starts the installed program from its folder and ends the setup.
    void PressFinishedAndExpectTheProduct()
    {
        Program().Click(layout::kInstallButton);
        EXPECT_EQ(Program().WaitForExit(), 0u);
        const RunningProgram product = RunningProgram::WithWindow(kProductWindow);
        ASSERT_TRUE(product.Started()) << product.Failure();
        EXPECT_EQ(product.ProgramFile(), kMainProgram);
        PostMessageA(FindWindowA(nullptr, kProductWindow), WM_CLOSE, 0, 0);
        EXPECT_EQ(product.WaitForExit(10000), 0u) << "the product ends when its window is closed";
    }

    // Clears the folder edit box in the open panel and types `folder` into it.
    void EnterFolder(const std::string& folder)
    {
        Program().Click(layout::kFolderEdit);
        ASSERT_TRUE(Program().WaitForFocus(Program().FolderEdit())) << "the edit box took no focus";
        // Wine's edit box has no select-all key: delete from the end instead.
        Tap(VK_END);
        const std::size_t length = Program().FolderText().size();
        for (std::size_t i = 0; i < length; ++i)
            Tap(VK_BACK);
        Type(folder);
        ASSERT_TRUE(WaitUntil([&] { return Program().FolderText() == folder; }, 5000))
            << "the edit box holds " << Program().FolderText();
    }

    // Waits for the installation into `folder` to finish; gives up early should the
    // program end instead.
    bool WaitForInstallation(const std::string& folder, const std::function<void()>& meanwhile = [] {})
    {
        WaitUntil(
            [&] {
                meanwhile();
                return InstallationFinished(folder) || Program().WaitForExit(0);
            },
            kInstallTimeoutMs, 5);
        return InstallationFinished(folder);
    }

    void OpenPanel()
    {
        Program().Click(layout::kPanelLink);
        ASSERT_TRUE(Program().WaitForMainHeight(layout::kPanelOpenHeight)) << "height " << Program().MainHeight();
    }

    void CloseByEsc()
    {
        Program().Click(layout::kEmptySpot);
        ASSERT_TRUE(Program().WaitForActive(Program().MainWindow()));
        Tap(VK_ESCAPE);
        EXPECT_EQ(Program().WaitForExit(), 0u);
    }

    // Cleared before the program starts and after it has ended (declared first).
    CleanMachine machine_;
    std::optional<RunningSetup> setup_;
};

TEST_F(SetupInstallsTest, InstallsIntoThePresetFolderThenStartsTheInstalledProgram)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Program().MainHeight(), layout::kPanelClosedHeight) << "first seen with the panel closed";
    // The progress bar is hidden at first and again at the end: the same bare background.
    std::vector<std::uint32_t> withoutBar;
    ASSERT_TRUE(WaitUntil(
        [&] {
            withoutBar = Program().Pixels(layout::kProgressBarRows);
            return std::adjacent_find(withoutBar.begin(), withoutBar.end(), std::not_equal_to<>()) !=
                   withoutBar.end();
        },
        5000))
        << "the window was not painted";

    // While "正在安装" shows, the folder being written to cannot be changed: the edit box
    // takes no input. The archive lies in the folder from just after the caption turns
    // to "正在安装" until after the finished state, whose last step before it, the
    // uninstall entry, is not yet written then.
    const auto installing = [] {
        return Exists(kArchive) && !ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "URLInfoAbout");
    };
    int installingSeen = 0, editableSeen = 0;
    const auto sampleEditBox = [&] {
        if (!installing())
            return;
        ++installingSeen;
        editableSeen += IsWindowEnabled(Program().FolderEdit()) ? 1 : 0;
    };
    Program().Click(layout::kInstallButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            sampleEditBox();
            return Exists(kMainProgram);
        },
        kInstallTimeoutMs, 5))
        << "nothing extracted";
    SaveScreenshot("setup-installing");
    bool barSeen = false;
    ASSERT_TRUE(WaitForInstallation(kFolder, [&] {
        sampleEditBox();
        barSeen = barSeen || !Alike(Program().Pixels(layout::kProgressBarRows), withoutBar, kRescaledShades);
    })) << "the installation did not finish";
    EXPECT_TRUE(barSeen) << "no progress bar during the installation";
    EXPECT_GT(installingSeen, 0) << "the installation was never seen under way";
    EXPECT_EQ(editableSeen, 0) << "the edit box took input during the installation, in " << editableSeen << " of "
                               << installingSeen << " looks";
    EXPECT_EQ(Program().MainHeight(), layout::kPanelClosedHeight);
    EXPECT_TRUE(WaitUntil(
        [&] { return Alike(Program().Pixels(layout::kProgressBarRows), withoutBar, kRescaledShades); }, 5000))
        << "the progress bar showed at first, or still shows";

    for (const char* name : kProductFiles)
        EXPECT_TRUE(Exists(kFolder + name)) << name;
    EXPECT_EQ(FileStart(kMainProgram, 2), "MZ");
    EXPECT_EQ(FileStart(kFolder + "Uninstall.exe", 2), "MZ");
    EXPECT_FALSE(Exists(kArchive));
    EXPECT_EQ(ShortcutTarget(ShortcutFile()), kMainProgram);
    EXPECT_EQ(ReadShortcut(ShortcutFile()).workingFolder, kFolder) << "the product starts in its own folder";

    const struct {
        HKEY root;
        std::string key;
        const char* name;
        std::string value;
    } values[] = {
        {HKEY_CLASSES_ROOT, ".jqz", nullptr, "jqzfile"},
        {HKEY_CLASSES_ROOT, "jqzfile", nullptr, "jqz"},
        {HKEY_CLASSES_ROOT, "jqzfile\\DefaultIcon", nullptr, kMainProgram + ",0"},
        {HKEY_CLASSES_ROOT, "jqzfile\\shell\\open\\command", nullptr, "\"" + kMainProgram + "\" \"%1\""},
        {HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon", kMainProgram},
        {HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName", "Qelvo进销存 V7.3"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion", "V7.3"},
        {HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", "\"" + kFolder + "Uninstall.exe\""},
        {HKEY_LOCAL_MACHINE, kUninstallKey, "Publisher", "Qelvo软件"},
    };
    for (const auto& expected : values)
        EXPECT_EQ(ReadText(expected.root, expected.key, expected.name).value_or("<missing>"), expected.value)
            << expected.key << " " << (expected.name ? expected.name : "(default)");
    EXPECT_NE(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "URLInfoAbout").value_or(""), "");
    // As on 64-bit Windows, the 32-bit product's entry lands in the 32-bit view (under
    // Wow6432Node), the 64-bit twin's in the 64-bit one; this test is built like the program.
    const bool is32Bit = sizeof(void*) == 4;
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, is32Bit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, is32Bit ? KEY_WOW64_64KEY : KEY_WOW64_32KEY));
    SaveScreenshot("setup-installed");

    PressFinishedAndExpectTheProduct();
}

TEST_F(SetupInstallsTest, UpgradeReplacesTheProductFilesAndKeepsTheUsersOwn)
{
    CreateDirectoryA(kInstallFolder, nullptr);
    MakeFile(kMainProgram, "old main program");
    // Windows refuses to overwrite a read-only file; Wine, run as root here, does not, so
    // only the cleared attribute afterwards shows that the extraction took care of it.
    MakeFile(kFolder + "QelvoCore.dll", "old library", FILE_ATTRIBUTE_READONLY);
    MakeFile(kFolder + "客户资料.dat", "the user's own data");
    WriteText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon", "D:\\Old\\Qelvo进销存.exe");
    ASSERT_NO_FATAL_FAILURE(Start());

    Program().Click(layout::kInstallButton);
    ASSERT_TRUE(WaitForInstallation(kFolder)) << "the upgrade did not finish";

    EXPECT_EQ(FileStart(kMainProgram, 2), "MZ");
    EXPECT_EQ(FileStart(kFolder + "QelvoCore.dll", 2), "MZ") << "a read-only product file is replaced too";
    EXPECT_FALSE(GetFileAttributesA((kFolder + "QelvoCore.dll").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FileStart(kFolder + "客户资料.dat", 100), "the user's own data");
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon").value_or("<missing>"), kMainProgram);
    EXPECT_FALSE(Exists(kArchive));

    CloseByEsc();
}

// What stands at the names the installation writes under is replaced, never written
// through: links (Unix links, as Wine serves them) at the archive's and the shortcut's
// names, the temporary files an installation ended from outside left, and a read-only,
// hidden archive file such an installation left.
TEST_F(SetupInstallsTest, ReplacesWhatStandsAtItsFixedNamesWithoutWritingThroughIt)
{
    const std::string secret = std::string(kOtherFolder) + "\\secret.txt";
    const std::string leftovers[] = {kMainProgram + ".fffffff0-0.tmp", kFolder + "QelvoCore.dll.fffffff0-f.tmp",
                                     kArchive + ".fffffff0-1.tmp"};
    const struct {
        const char* what;
        std::function<void()> layOut;
        bool linkAtArchive;
    } cases[] = {
        {"links at the archive's and the shortcut's names, and leftovers", [&] {
             for (const std::string& leftover : leftovers)
                 MakeFile(leftover, "left by an installation ended from outside");
         }, true},
        {"a read-only, hidden archive file", [&] {
             MakeFile(kArchive, "an old archive");
             SetFileAttributesA(kArchive.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CleanMachine machine;
        CreateDirectoryA(kInstallFolder, nullptr);
        CreateDirectoryA("C:\\qtest", nullptr);
        CreateDirectoryA(kOtherFolder, nullptr);
        MakeFile(secret, "the user's file elsewhere");
        c.layOut();
        std::optional<PlantedLink> archiveLink;
        std::optional<PlantedLink> shortcutLink;
        if (c.linkAtArchive) {
            archiveLink.emplace(kArchive, secret);
            shortcutLink.emplace(ShortcutFile(), secret);
            ASSERT_TRUE(archiveLink->Planted() && shortcutLink->Planted());
        }

        ASSERT_NO_FATAL_FAILURE(Start());
        Program().Click(layout::kInstallButton);
        ASSERT_TRUE(WaitForInstallation(kFolder)) << "the installation did not finish";

        EXPECT_EQ(FileStart(secret, 100), "the user's file elsewhere");
        EXPECT_FALSE(Exists(kArchive));
        EXPECT_FALSE(IsLinkAt(ShortcutFile())) << "the shortcut is a file of its own";
        EXPECT_EQ(ShortcutTarget(ShortcutFile()), kMainProgram);
        for (const std::string& leftover : leftovers)
            EXPECT_FALSE(Exists(leftover)) << leftover;
        EXPECT_EQ(FileStart(kMainProgram, 2), "MZ");
        CloseByEsc();
        setup_.reset();
    }
}

TEST_F(SetupInstallsTest, RefusesAnInvalidFolderThenInstallsIntoTheCorrectedOne)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_EQ(Program().FolderText(), "C:\\kovrz");
    // "%1" in the folder would become the document in the association's open command.
    ASSERT_NO_FATAL_FAILURE(EnterFolder("C:\\kovrz\\%1"));

    MessageBoxAnswerer answerer(Program().GuiThread());
    Program().Click(layout::kInstallButton);
    ASSERT_TRUE(WaitUntil([&] { return Program().MainHeight() == layout::kPanelClosedHeight; }, 10000))
        << "the panel stayed open";
    const std::vector<SeenBox>& boxes = answerer.Stop();
    ASSERT_EQ(boxes.size(), 1u) << "one message";
    EXPECT_EQ(boxes[0].title, "抱歉");
    EXPECT_EQ(boxes[0].text, "路径不合法！");
    EXPECT_EQ(boxes[0].buttons, 1) << "only OK";
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_FALSE(boxes[0].otherWindowsEnabled) << "task-modal";

    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_FALSE(Exists(ShortcutFile()));
    EXPECT_FALSE(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon"));
    EXPECT_FALSE(ReadText(HKEY_CLASSES_ROOT, ".jqz"));
    EXPECT_EQ(Program().FolderText(), "C:\\kovrz\\%1\\") << "the text with its separator stays for correcting";

    // The user opens the panel again (the folder label's text comes back into the edit
    // box), corrects the folder and installs: everything follows it.
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_EQ(Program().FolderText(), "C:\\kovrz\\%1") << "the label followed the typing";
    const std::string other = std::string(kOtherFolder) + "\\Q";
    ASSERT_NO_FATAL_FAILURE(EnterFolder(other));
    Program().Click(layout::kInstallButton);
    const std::string folder = other + "\\";
    ASSERT_TRUE(WaitForInstallation(folder)) << "the installation did not finish";

    EXPECT_TRUE(Exists(folder + "Qelvo进销存.exe"));
    EXPECT_TRUE(Exists(folder + "Uninstall.exe"));
    EXPECT_FALSE(Exists(kInstallFolder));
    EXPECT_EQ(ShortcutTarget(ShortcutFile()), folder + "Qelvo进销存.exe");
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon").value_or("<missing>"),
              folder + "Qelvo进销存.exe");
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString").value_or("<missing>"),
              "\"" + folder + "Uninstall.exe\"");
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "jqzfile\\shell\\open\\command").value_or("<missing>"),
              "\"" + folder + "Qelvo进销存.exe\" \"%1\"");

    CloseByEsc();
}

} // namespace

namespace {

// The window lets events through while the progress bar runs. Whatever the user does
// then, the installation runs to its finished state in the folder it started with, the
// window is 330 high, and "完成安装" starts the installed program.
TEST_F(SetupInstallsTest, NothingStopsOrRedirectsTheInstallationMidway)
{
    using namespace qtest::input;
    using Inputs = std::vector<INPUT>;
    const auto keys = [](std::initializer_list<WORD> pressed) {
        Inputs inputs;
        for (WORD key : pressed)
            inputs.push_back(Key(key, false));
        for (auto key = std::rbegin(pressed); key != std::rend(pressed); ++key)
            inputs.push_back(Key(*key, true));
        return inputs;
    };
    const struct {
        const char* name;
        bool panelOpen; // the edit box has the keyboard focus when the install button is clicked
        std::function<Inputs(HWND)> meanwhile;
        bool endsTheFinishedWindow; // the same input, once finished, ends the program
    } cases[] = {
        {"close picture", false, [](HWND w) { return ClickAt(w, layout::kClosePicture.Centre()); }, false},
        {"Esc", false, [&](HWND) { return keys({VK_ESCAPE}); }, true},
        {"Alt+F4", false, [&](HWND) { return keys({VK_MENU, VK_F4}); }, true},
        {"panel link", false, [](HWND w) { return ClickAt(w, layout::kPanelLink.Centre()); }, false},
        {"check box off and on, then the button",
         false,
         [](HWND w) {
             Inputs inputs = ClickAt(w, layout::kAgreeBox.Centre());
             for (const POINT& at : {layout::kAgreeBox.Centre(), layout::kInstallButton.Centre()}) {
                 const Inputs click = ClickAt(w, at);
                 inputs.insert(inputs.end(), click.begin(), click.end());
             }
             return inputs;
         },
         false},
        {"typing into the edit box", true,
         [&](HWND) {
             Inputs inputs = keys({VK_BACK});
             for (WORD key : {WORD('D'), WORD(VK_BACK), WORD('X')}) {
                 const Inputs tap = keys({key});
                 inputs.insert(inputs.end(), tap.begin(), tap.end());
             }
             return inputs;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanMachine machine;
        ASSERT_NO_FATAL_FAILURE(Start());
        if (c.panelOpen) {
            ASSERT_TRUE(Program().OpenPanel());
            Program().Click(layout::kFolderEdit);
            ASSERT_TRUE(Program().WaitForFocus(Program().FolderEdit()));
        } else {
            Program().Click(layout::kEmptySpot);
        }
        ASSERT_TRUE(Program().WaitForActive(Program().MainWindow()));
        // Queued in one go behind the install click: the handler lets none of it through
        // before the extraction has ended, so it is handled while the animation runs.
        Inputs inputs = ClickAt(Program().MainWindow(), layout::kInstallButton.Centre());
        const Inputs then = c.meanwhile(Program().MainWindow());
        inputs.insert(inputs.end(), then.begin(), then.end());
        Program().SendAtOnce(inputs);

        ASSERT_TRUE(WaitForInstallation(kFolder)) << "the installation did not finish";
        EXPECT_FALSE(Program().WaitForExit(0)) << "the program ended";
        EXPECT_EQ(Program().MainHeight(), layout::kPanelClosedHeight);
        EXPECT_EQ(ShortcutTarget(ShortcutFile()), kMainProgram);
        EXPECT_EQ(Program().FolderText(), kFolder);

        if (c.endsTheFinishedWindow) {
            Send(c.meanwhile(Program().MainWindow()));
            EXPECT_EQ(Program().WaitForExit(), 0u) << "the same input ends the finished program";
        } else {
            PressFinishedAndExpectTheProduct();
        }
        setup_.reset();
    }
}

} // namespace
