// The built setup program installing into a folder with spaces, Chinese characters and a
// percent sign, typed as a user types it, on a machine where programs lie in wait at
// every shorter prefix of that path that ends before a space. The uninstall entry, the file
// association and the finished button must start the installed programs and no
// other; the upgrade caption follows the folder the window shows; the browse button
// respects a cancelled browser and the licence box.
//
// The product's programs say how they were started (product/report/StartReport.h):
// QELVO_REPORT_DIR, set here, is passed on to them through the setup program and the
// shell. A planted program (a copy of ProcessChild.exe) reports beside itself.
#include "files/ScratchFolder.h"
#include "setup/InstallTraces.h"
#include "setup/SetupUser.h"
#include "support/BuiltPrograms.h"
#include "support/PixelsAlike.h"
#include "support/RunningProgram.h"
#include "support/StartReports.h"
#include "support/SyntheticInput.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qtest;
using namespace qtest::input;

constexpr DWORD kInstallTimeoutMs = 60000;
const std::string kReports = "C:\\qtest\\folder-reports";
const std::string kProgramFiles = "C:\\Program Files";
const std::string kChineseFolder = kProgramFiles + "\\测试 目录";
const std::string kTypedFolder = kChineseFolder + "\\Qelvo 进销存 100%";
// Where a path with spaces, run unquoted, would find a program first.
const std::string kPlanted[] = {"C:\\Program.exe", kProgramFiles + "\\测试.exe", kChineseFolder + "\\Qelvo.exe",
                                kChineseFolder + "\\Qelvo 进销存.exe"};
constexpr Place kBrowseButton{432, 336 + 17, 64, 30};
// The install button's face, inside its edge: the background around it may be scaled
// anew from run to run.
constexpr Place kInstallButtonFace{layout::kInstallButton.left + 4, layout::kInstallButton.top + 4,
                                   layout::kInstallButton.width - 8, layout::kInstallButton.height - 8};

// Stepping back over a whole character: the second byte of a GBK character may be 5C.
std::string WithoutTrailingBackslash(std::string path)
{
    const char* last = CharPrevA(path.c_str(), path.c_str() + path.size());
    if (path.size() > 3 && *last == '\\')
        path.pop_back();
    return path;
}

// Types GBK text character by character, each as itself (no keyboard layout involved).
void TypeCharacters(const std::string& gbk)
{
    std::wstring wide(gbk.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    qtest::input::TypeCharacters(wide, [] { Sleep(20); });
}

// Each of the program's dialog windows (#32770) that is shown: the folder browser has
// the main window as its owner, a message box has none.
struct Dialogs {
    HWND browser = nullptr;
    HWND messageBox = nullptr;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM param)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window)) {
        auto& found = *reinterpret_cast<Dialogs*>(param);
        (GetWindow(window, GW_OWNER) ? found.browser : found.messageBox) = window;
    }
    return TRUE;
}

Dialogs DialogsOf(DWORD thread)
{
    Dialogs found;
    EnumThreadWindows(thread, CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

class SetupFollowsFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clear();
        CreateDirectoryA("C:\\qtest", nullptr);
        CreateDirectoryA(kReports.c_str(), nullptr);
        SetEnvironmentVariableA("QELVO_REPORT_DIR", kReports.c_str());
    }
    void TearDown() override
    {
        setup_.reset();
        Clear();
    }
    static void Clear()
    {
        EndProgramsUnder(kChineseFolder);
        RemoveTree(kChineseFolder);
        for (const std::string& planted : kPlanted) {
            RemoveTree(planted);
            RemoveTree(ReportBeside(planted));
        }
        RemoveTree(kReports);
        RemoveTree("C:\\qtest\\folder-elsewhere");
    }

    void Start()
    {
        setup_.emplace();
        ASSERT_TRUE(setup_->Started()) << setup_->StartFailure();
        ASSERT_NE(setup_->WaitForMainWindow(), nullptr) << "no main window";
    }
    RunningSetup& Program() { return *setup_; }

    void SwitchPanel(int expectedHeight)
    {
        Program().Click(layout::kPanelLink);
        ASSERT_TRUE(Program().WaitForMainHeight(expectedHeight)) << "height " << Program().MainHeight();
    }

    // Opens the folder browser with the browse button and answers it with `command`
    // (IDOK or IDCANCEL); returns once it is gone.
    void AnswerFolderBrowser(WPARAM command)
    {
        Program().Click(kBrowseButton);
        HWND browser = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (browser = DialogsOf(Program().GuiThread()).browser) != nullptr; }, 10000))
            << "no folder browser";
        PostMessageA(browser, WM_COMMAND, command, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(browser); }, 10000));
    }

    // The install button as drawn, with the pointer away from it and the drawing settled.
    std::vector<std::uint32_t> InstallButtonPixels()
    {
        RECT frame{};
        GetWindowRect(Program().MainWindow(), &frame);
        Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                    Normalised(frame.left + layout::kEmptySpot.x, GetSystemMetrics(SM_CXSCREEN)),
                    Normalised(frame.top + layout::kEmptySpot.y, GetSystemMetrics(SM_CYSCREEN)))});
        std::vector<std::uint32_t> pixels = Program().Pixels(kInstallButtonFace);
        WaitUntil(
            [&] {
                Sleep(150);
                std::vector<std::uint32_t> again = Program().Pixels(kInstallButtonFace);
                const bool drawn =
                    std::adjacent_find(again.begin(), again.end(), std::not_equal_to<>()) != again.end();
                const bool settled = drawn && again == pixels;
                pixels = std::move(again);
                return settled;
            },
            10000, 0);
        return pixels;
    }

    // A new run of the program on the machine as it now is: its install button as first
    // shown; the program is then left by its close picture.
    std::vector<std::uint32_t> FirstInstallButton()
    {
        Start();
        if (HasFatalFailure())
            return {};
        std::vector<std::uint32_t> pixels = InstallButtonPixels();
        Program().Click(layout::kClosePicture);
        EXPECT_EQ(Program().WaitForExit(), 0u);
        setup_.reset();
        return pixels;
    }

    std::vector<std::string> PlantedThatRan() const
    {
        std::vector<std::string> ran;
        for (const std::string& planted : kPlanted)
            if (Exists(ReportBeside(planted)))
                ran.push_back(planted);
        return ran;
    }

    CleanMachine machine_;
    std::optional<RunningSetup> setup_;
};

TEST_F(SetupFollowsFolderTest, EverythingStartsTheInstalledProgramsAndNoPlantedOne)
{
    SHCreateDirectoryExA(nullptr, kChineseFolder.c_str(), nullptr);
    for (const std::string& planted : kPlanted)
        ASSERT_TRUE(CopyFileA(BuiltProgramPath("ProcessChild.exe").c_str(), planted.c_str(), FALSE)) << planted;
    const std::vector<std::uint32_t> installCaption = FirstInstallButton();
    ASSERT_FALSE(HasFatalFailure());

    // The user types the folder into the lower panel and installs.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(SwitchPanel(layout::kPanelOpenHeight));
    Program().Click(layout::kFolderEdit);
    ASSERT_TRUE(Program().WaitForFocus(Program().FolderEdit())) << "the edit box took no focus";
    Tap(VK_END);
    for (std::size_t i = Program().FolderText().size(); i > 0; --i)
        Tap(VK_BACK);
    TypeCharacters(kTypedFolder);
    ASSERT_TRUE(WaitUntil([&] { return Program().FolderText() == kTypedFolder; }, 5000))
        << "typed Chinese arrived as " << Program().FolderText();
    Program().Click(layout::kInstallButton);
    const std::string folder = kTypedFolder + "\\";
    const std::string mainProgram = folder + "Qelvo进销存.exe";
    ASSERT_TRUE(WaitUntil([&] { return InstallationFinished(folder) || Program().WaitForExit(0); },
                          kInstallTimeoutMs) &&
                InstallationFinished(folder))
        << "the installation did not finish";
    ASSERT_EQ(FileStart(mainProgram, 2), "MZ");

    const std::optional<std::string> uninstall = ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString");
    EXPECT_EQ(uninstall.value_or("<missing>"), "\"" + folder + "Uninstall.exe\"");
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon").value_or("<missing>"), mainProgram);
    // The shell reads "%%" as "%": no part of the path is taken for a placeholder.
    std::string commandPath = mainProgram;
    commandPath.replace(commandPath.find('%'), 1, "%%");
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "jqzfile\\shell\\open\\command").value_or("<missing>"),
              "\"" + commandPath + "\" \"%1\"");
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, "jqzfile\\DefaultIcon").value_or("<missing>"), mainProgram + ",0");

    // The system's uninstaller runs the stored line as it stands (CreateProcess with no
    // separate program name).
    {
        const std::string line = uninstall.value_or("");
        const RunningProgram uninstaller = RunningProgram::StartCommandLine(line); // it shows a message box
        ASSERT_TRUE(uninstaller.Started()) << uninstaller.Failure();
        const auto report = WaitForReport(kReports + "\\Uninstall.txt");
        EXPECT_EQ(PlantedThatRan(), std::vector<std::string>{});
        ASSERT_TRUE(report) << "the uninstaller did not run";
        EXPECT_EQ(Lines(*report).at(0), line);
    }

    // Opening a document through the association, as the shell (and "start") does.
    {
        const std::string document = "C:\\qtest\\folder-reports\\账本 一月.jqz";
        MakeFile(document, "jqz");
        SHELLEXECUTEINFOA execute{};
        execute.cbSize = sizeof execute;
        execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        execute.lpVerb = "open";
        execute.lpFile = document.c_str();
        execute.nShow = SW_SHOWNORMAL;
        ASSERT_TRUE(ShellExecuteExA(&execute)) << StartFailure(document, GetLastError());
        const RunningProgram product(execute.hProcess);
        const auto report = WaitForReport(kReports + "\\Qelvo进销存.txt");
        EXPECT_EQ(PlantedThatRan(), std::vector<std::string>{});
        ASSERT_TRUE(report) << "the product did not start for the document";
        EXPECT_EQ(Lines(*report).at(2), document) << "the file it was asked to open";
        EXPECT_TRUE(Lines(*report).at(0).starts_with("\"" + mainProgram + "\"")) << Lines(*report).at(0);
        RemoveTree(kReports + "\\Qelvo进销存.txt");
        EndProgramsUnder(kTypedFolder); // should the shell have started it through another process
    }

    // "完成安装" starts the installed program in its own folder.
    Program().Click(layout::kInstallButton);
    EXPECT_EQ(Program().WaitForExit(), 0u);
    setup_.reset();
    const auto report = WaitForReport(kReports + "\\Qelvo进销存.txt");
    EXPECT_EQ(PlantedThatRan(), std::vector<std::string>{});
    ASSERT_TRUE(report) << "the finished button started no product";
    EXPECT_EQ(Lines(*report).at(0), "\"" + mainProgram + "\"");
    EXPECT_EQ(WithoutTrailingBackslash(Lines(*report).at(1)), kTypedFolder) << "working folder";
    {
        // It reports before its window is made; the window would stand over the next run's.
        const RunningProgram product = RunningProgram::WithWindow(kProductWindow);
        EXPECT_TRUE(product.Started()) << product.Failure();
    }

    // A second run, with the product's INI file naming the folder it was installed to,
    // offers the upgrade: the caption of a run that finds the product in the default folder.
    WriteEarlierInstallFolder(kTypedFolder);
    const std::vector<std::uint32_t> secondRun = FirstInstallButton();
    RemoveTree(kIniFile);
    CreateDirectoryA(kInstallFolder, nullptr);
    MakeFile(std::string(kInstallFolder) + "\\Qelvo进销存.exe", "MZ");
    const std::vector<std::uint32_t> upgradeCaption = FirstInstallButton();
    EXPECT_FALSE(Alike(installCaption, upgradeCaption, kRescaledShades)) << "the two captions look alike";
    EXPECT_TRUE(Alike(secondRun, upgradeCaption, kRescaledShades)) << "no upgrade offered for the installed folder";
}

TEST_F(SetupFollowsFolderTest, TheUpgradeCaptionFollowsTheFolderShown)
{
    const std::string elsewhere = "C:\\qtest\\folder-elsewhere";
    const std::vector<std::uint32_t> installCaption = FirstInstallButton();
    CreateDirectoryA(kInstallFolder, nullptr);
    MakeFile(std::string(kInstallFolder) + "\\Qelvo进销存.exe", "MZ");
    const std::vector<std::uint32_t> upgradeCaption = FirstInstallButton();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Alike(installCaption, upgradeCaption, kRescaledShades)) << "the two captions look alike";

    const struct {
        const char* name;
        std::string iniValue;
        bool productThere;   // in the INI's folder
        bool productAtKovrz; // in the default folder
        bool upgrade;
    } cases[] = {
        {"taken folder with the product", elsewhere + "\\Q 安装", true, false, true},
        {"the same with a trailing backslash", elsewhere + "\\Q 安装\\", true, false, true},
        // 淺 is 9C 5C in GBK: its second byte is no separator.
        {"a folder ending in 淺", elsewhere + "\\淺", true, false, true},
        {"taken folder without it, the default with it", elsewhere + "\\Q 安装", false, true, false},
        {"the desktop is not taken: the default decides", DesktopFolder(), false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveTree(elsewhere);
        RemoveTree(kInstallFolder);
        WriteEarlierInstallFolder(c.iniValue);
        const std::string folder = WithoutTrailingBackslash(c.iniValue);
        SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
        if (c.productThere)
            MakeFile(folder + "\\Qelvo进销存.exe", "MZ");
        if (c.productAtKovrz) {
            CreateDirectoryA(kInstallFolder, nullptr);
            MakeFile(std::string(kInstallFolder) + "\\Qelvo进销存.exe", "MZ");
        }
        const std::vector<std::uint32_t> shown = FirstInstallButton();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Alike(shown, c.upgrade ? upgradeCaption : installCaption, kRescaledShades))
            << (c.upgrade ? "no upgrade offered" : "upgrade offered");
    }
}

TEST_F(SetupFollowsFolderTest, ACancelledBrowserChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(SwitchPanel(layout::kPanelOpenHeight));
    const std::vector<std::uint32_t> enabled = InstallButtonPixels();

    ASSERT_NO_FATAL_FAILURE(AnswerFolderBrowser(IDCANCEL));

    // Clicks are handled in order: once the panel has closed, the browse click is done.
    // A message box would have held the panel link back.
    ASSERT_NO_FATAL_FAILURE(SwitchPanel(layout::kPanelClosedHeight));
    EXPECT_EQ(DialogsOf(Program().GuiThread()).messageBox, nullptr) << "a message was shown";
    EXPECT_EQ(Program().FolderText(), "C:\\kovrz");
    // Opening the panel again brings the folder label's text into the edit box.
    ASSERT_NO_FATAL_FAILURE(SwitchPanel(layout::kPanelOpenHeight));
    EXPECT_EQ(Program().FolderText(), "C:\\kovrz") << "the label changed";
    EXPECT_TRUE(Alike(InstallButtonPixels(), enabled, kRescaledShades)) << "the install button changed";

    Program().Click(layout::kClosePicture);
    EXPECT_EQ(Program().WaitForExit(), 0u);
}

TEST_F(SetupFollowsFolderTest, BrowsingDoesNotEnableTheInstallButtonWithoutConsent)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Program().Click(layout::kAgreeBox); // unticked: the install button is disabled
    ASSERT_NO_FATAL_FAILURE(SwitchPanel(layout::kPanelOpenHeight));
    const std::vector<std::uint32_t> disabled = InstallButtonPixels();

    // The browser opens on the desktop; OK takes it, an existing folder.
    ASSERT_NO_FATAL_FAILURE(AnswerFolderBrowser(IDOK));
    ASSERT_TRUE(WaitUntil([&] { return Program().FolderText() != "C:\\kovrz"; }, 5000)) << "nothing was chosen";
    const std::string chosen = Program().FolderText();
    const DWORD attributes = GetFileAttributesA(chosen.c_str());
    ASSERT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << chosen;

    // The button looks as it did right after unticking, and a click on it installs
    // nothing: after it the panel link still acts, and the program ends by its close
    // picture with nothing written into the chosen folder.
    EXPECT_TRUE(Alike(InstallButtonPixels(), disabled, kRescaledShades)) << "the install button was enabled";
    Program().Click(layout::kInstallButton);
    ASSERT_NO_FATAL_FAILURE(SwitchPanel(layout::kPanelClosedHeight));
    EXPECT_EQ(DialogsOf(Program().GuiThread()).messageBox, nullptr);
    Program().Click(layout::kClosePicture);
    EXPECT_EQ(Program().WaitForExit(), 0u);
    for (const char* name : {"Qelvo进销存.zip", "Qelvo进销存.exe"})
        EXPECT_FALSE(Exists(WithoutTrailingBackslash(chosen) + "\\" + name)) << "installed without consent";
}

} // namespace
