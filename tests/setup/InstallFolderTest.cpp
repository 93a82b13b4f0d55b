// Preparing the install folder from the folder edit box of a real window (the UI kit's
// edit box and progress bar, under the program's control numbers), against Wine's file
// system under C:\qtest\folder. A thread answers the "invalid path" box.
// GBK at run time: 淺 9C5C (its second byte is a backslash), 皘 B07C (a vertical bar).
#include "setup/InstallFolder.h"

#include "files/ScratchFolder.h"
#include "setup/MainWindow.h"
#include "setup/MessageBoxAnswerer.h"

#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/Runtime.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/UiKitLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using qtest::Entry;
using qtest::EntryAt;

// Turns every backslash into a forward slash byte by byte; it is only applied to the scratch
// folder's path.
std::string ForwardSlashes(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}
namespace editbox = platform::uikit::editbox_ex;
namespace progressbar = platform::uikit::progressbar_ex;

// Starts the runtime once for the whole test program, with the core and UI kit libraries, the
// "TEST_TEMPLATES" resource, and no external functions or routines.
class RuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // These are static so they stay alive for the rest of the program after SetUp returns.
        static platform::CoreLibrary core;
        static platform::uikit::UiKitLibrary uiKit;
        static platform::SupportLibrary* const libraries[] = {&core, &uiKit};
        platform::StartRuntime({"TEST_TEMPLATES", libraries, {}, {}});
    }
};
// Registering at namespace scope makes googletest run SetUp before any test; googletest takes
// ownership of the environment.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

// The -1 defaults show that a field was never filled in.
struct Outcome {
    int result = -1;
    std::string folderText;
    int progress = -1;
    std::vector<qtest::SeenBox> boxes;
};

class InstallFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test loads a new main window and takes its handle from the active window; TearDown
        // closes it again.
        ASSERT_TRUE(platform::LoadWindow(setup::kMainWindow, 0, false));
        window_ = GetActiveWindow();
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override
    {
        // The window is closed only if it still exists.
        if (IsWindow(window_))
            SendMessageA(window_, WM_CLOSE, 0, 0);
    }

    // Runs the routine on `folderText` with the progress bar at 50.
    static Outcome Prepare(const std::string& folderText)
    {
        // The progress bar is set to 50 first, so that a refusal, which resets it to 0, can be
        // told apart from an acceptance, which leaves it alone.
        platform::WriteProperty(setup::编辑框EX1, editbox::kContent, platform::Text(folderText));
        platform::WriteProperty(setup::进度条EX1, progressbar::kPosition, 50);
        Outcome outcome;
        qtest::MessageBoxAnswerer answerer;
        // The answerer already runs while the routine works, so the "invalid path" box is answered
        // and recorded instead of blocking.
        outcome.result = setup::PrepareInstallFolder();
        outcome.boxes = answerer.Stop();
        // The edit box is read back afterwards because the routine writes the normalised text into
        // it.
        outcome.folderText = platform::ReadProperty(setup::编辑框EX1, editbox::kContent).AsText().str();
        outcome.progress = platform::ReadProperty(setup::进度条EX1, progressbar::kPosition).AsInt();
        return outcome;
    }

    // A refusal returns 0, resets the progress bar to 0, and shows exactly one OK-only box titled
    // "抱歉". That box has no owner and is task-modal, so the other windows are disabled while it
    // shows.
    static void ExpectRefused(const Outcome& outcome)
    {
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.progress, 0);
        ASSERT_EQ(outcome.boxes.size(), 1u);
        const qtest::SeenBox& box = outcome.boxes[0];
        EXPECT_EQ(box.title, "抱歉");
        EXPECT_EQ(box.text, "路径不合法！");
        EXPECT_EQ(box.buttons, 1) << "only OK";
        EXPECT_FALSE(box.owned);
        EXPECT_FALSE(box.otherWindowsEnabled) << "task-modal";
    }

    // An acceptance returns 1, shows no box, and leaves the progress bar at 50.
    static void ExpectAccepted(const Outcome& outcome)
    {
        EXPECT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.progress, 50) << "untouched";
        EXPECT_TRUE(outcome.boxes.empty());
    }

    HWND window_ = nullptr;
};

TEST_F(InstallFolderTest, NormalisesTheTextAndCreatesEachMissingLevel)
{
    // The scratch folder holds one file, which gives the cases an existing entry to stand beside.
    const qtest::ScratchFolder dir{"folder"};
    dir.MakeFile("file.txt");
    const std::string base = dir.Path();

    // Leading and trailing spaces, including the full-width space, are trimmed and a trailing
    // backslash is added. The network path is normalised like the rest but still refused.
    const struct {
        const char* name;
        std::string input;
        std::string normalised;
        bool accepted;
        std::vector<std::pair<std::string, Entry>> after; // what lies there afterwards
    } cases[] = {
        {"two spaces around", "  " + base + "\\Apps\\Q  ", base + "\\Apps\\Q\\", true,
         {{dir / "Apps", Entry::Folder}, {dir / "Apps\\Q", Entry::Folder}}},
        {"already ending in a backslash", base + "\\kept\\", base + "\\kept\\", true,
         {{dir / "kept", Entry::Folder}}},
        // No backslash is added here, so only the second trim takes the leading spaces off.
        {"leading spaces before a trailing backslash", "  　" + base + "\\lead\\", base + "\\lead\\", true,
         {{dir / "lead", Entry::Folder}}},
        // The full-path form drops what Windows drops: doubled separators, "." and ".."
        // levels, a level's trailing dots and spaces; forward slashes become backslashes.
        {"a space after the last backslash", base + "\\a\\ ", base + "\\a\\", true, {{dir / "a", Entry::Folder}}},
        {"two backslashes in a row", base + "\\\\b\\c", base + "\\b\\c\\", true,
         {{dir / "b", Entry::Folder}, {dir / "b\\c", Entry::Folder}}},
        {"forward slashes", ForwardSlashes(base) + "/x", base + "\\x\\", true, {{dir / "x", Entry::Folder}}},
        {"a level ending in a dot", base + "\\dot.\\sub", base + "\\dot\\sub\\", true,
         {{dir / "dot\\sub", Entry::Folder}}},
        {"levels ending in dots and spaces", base + "\\d. .\\e ", base + "\\d\\e\\", true,
         {{dir / "d\\e", Entry::Folder}}},
        {"a level going back up", base + "\\up\\..\\y", base + "\\y\\", true,
         {{dir / "y", Entry::Folder}, {dir / "up", Entry::None}}},
        // Only "%" before what the shell replaces is refused (RefusesTextsThatCannotNameAFolder).
        {"a percent sign at a level's end", base + "\\100%", base + "\\100%\\", true,
         {{dir / "100%", Entry::Folder}}},
        {"a percent sign before a letter the shell keeps", base + "\\50%off", base + "\\50%off\\", true,
         {{dir / "50%off", Entry::Folder}}},
        {"a network path", "\\\\server\\share\\dir", "\\\\server\\share\\dir\\", false, {}},
        {"a drive alone", "C:", "C:\\", true, {}},
        {"a lower-case drive", "c:\\qtest\\folder\\low", "c:\\qtest\\folder\\low\\", true,
         {{dir / "low", Entry::Folder}}},
        {"a GBK name ending in byte 5C is no separator", base + "\\数据淺", base + "\\数据淺\\", true,
         {{dir / "数据淺", Entry::Folder}}},
        {"a GBK name with second byte 7C is no vertical bar", base + "\\皘", base + "\\皘\\", true,
         {{dir / "皘", Entry::Folder}}},
        {"the third of four levels cannot be made; the two made before it go again",
         base + "\\one\\two\\" + std::string(300, 'x') + "\\four",
         base + "\\one\\two\\" + std::string(300, 'x') + "\\four\\", false,
         {{dir / "one", Entry::None}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Prepare(c.input);
        // The normalised text is written back into the edit box whether the folder is accepted or
        // refused.
        EXPECT_EQ(outcome.folderText, c.normalised);
        if (c.accepted)
            ExpectAccepted(outcome);
        else
            ExpectRefused(outcome);
        // Entry::None checks what must not exist afterwards. For example, "up" is never created,
        // and "one" and "two" are removed again when the 300-character level fails.
        for (const auto& [path, entry] : c.after)
            EXPECT_EQ(EntryAt(path), entry) << path;
    }
}

// Texts that cannot name a folder of their own are refused before any level is made:
// the files would land beside this program, at the current drive's root, in another
// file or nowhere at all.
TEST_F(InstallFolderTest, RefusesTextsThatCannotNameAFolder)
{
    // The file "afile" lets two cases below aim the folder at an existing file, as the folder and
    // as a level.
    const qtest::ScratchFolder dir{"folder"};
    dir.MakeFile("afile");
    const std::string base = dir.Path();
    // The missing-drive cases need a drive that does not exist; a Q: that exists would make them
    // test something else.
    ASSERT_EQ(GetFileAttributesA("Q:\\"), INVALID_FILE_ATTRIBUTES) << "the test needs a drive Q: that does not exist";

    // The empty text and the all-space text both normalise to a lone backslash. A tab is not
    // trimmed, so it stays in front of the drive and the text is refused.
    const struct {
        const char* name;
        std::string input;
        std::string normalised;
        std::vector<std::pair<std::string, Entry>> after;
    } cases[] = {
        {"empty", "", "\\", {}},
        {"only spaces", "   ", "\\", {}},
        {"one relative level", "qtestlevel", "qtestlevel\\", {{"qtestlevel", Entry::None}}},
        {"relative levels", "qtestlevel\\sub", "qtestlevel\\sub\\", {{"qtestlevel", Entry::None}}},
        {"the current drive's root", "\\qtestroot", "\\qtestroot\\", {{"C:\\qtestroot", Entry::None}}},
        {"a drive without its root", "C:qtestlevel", "C:qtestlevel\\", {{"qtestlevel", Entry::None}}},
        {"a tab before the drive", "\t" + base + "\\t", "\t" + base + "\\t\\", {{dir / "t", Entry::None}}},
        {"a missing drive", "Q:\\kovrz", "Q:\\kovrz\\", {}},
        {"a missing drive's root", "Q:\\", "Q:\\", {}},
        {"a wildcard", "C:\\*", "C:\\*\\", {}},
        {"a wildcard matching a folder", base.substr(0, base.size() - 1) + "?\\new",
         base.substr(0, base.size() - 1) + "?\\new\\", {{dir / "new", Entry::None}}},
        {"a wildcard in the last level", base + "\\a*", base + "\\a*\\", {}},
        {"a quote", base + "\\\"q\"", base + "\\\"q\"\\", {}},
        {"angle brackets", base + "\\<q>", base + "\\<q>\\", {}},
        {"a vertical bar", base + "\\a|b", base + "\\a|b\\", {}},
        // The shell would replace these in the association's open command: %1 by the
        // document, %* and %~ by arguments, %L and %W by names, %% by a lone %.
        {"a percent sign before a digit", base + "\\a%1b", base + "\\a%1b\\", {{dir / "a%1b", Entry::None}}},
        {"a percent sign before a star", base + "\\a%*b", base + "\\a%*b\\", {}},
        {"a percent sign before a tilde", base + "\\a%~b", base + "\\a%~b\\", {}},
        {"a percent sign before L", base + "\\a%Lb", base + "\\a%Lb\\", {}},
        {"a percent sign before w", base + "\\a%wb", base + "\\a%wb\\", {}},
        {"two percent signs", base + "\\a%%b", base + "\\a%%b\\", {}},
        {"a level of dots alone", base + "\\...\\x", base + "\\...\\x\\", {{dir / "x", Entry::None}}},
        {"a second colon", base + "\\a:b", base + "\\a:b\\", {{dir / "a", Entry::None}}},
        {"a forbidden character after good levels", base + "\\one\\bad<\\x", base + "\\one\\bad<\\x\\",
         {{dir / "one", Entry::None}}},
        {"an existing file as the folder", base + "\\afile", base + "\\afile\\", {{dir / "afile", Entry::File}}},
        {"an existing file as a level", base + "\\afile\\sub", base + "\\afile\\sub\\",
         {{dir / "afile", Entry::File}}},
    };
    // Every case is refused, and any "after" entry confirms that no level was left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Prepare(c.input);
        EXPECT_EQ(outcome.folderText, c.normalised);
        ExpectRefused(outcome);
        for (const auto& [path, entry] : c.after)
            EXPECT_EQ(EntryAt(path), entry) << path;
    }
}

// Records whether the preset folder already existed, so the test removes it afterwards only if the
// test itself made it.
TEST_F(InstallFolderTest, ThePresetFolderIsCreatedOnce)
{
    const bool existed = EntryAt("C:\\kovrz") != Entry::None;

    // The preset text without its backslash gets one added, and the folder is created.
    const Outcome first = Prepare("C:\\kovrz");
    EXPECT_EQ(first.folderText, "C:\\kovrz\\");
    ExpectAccepted(first);
    EXPECT_EQ(EntryAt("C:\\kovrz"), Entry::Folder);

    // A second call on the now existing folder is still accepted, so an existing folder is no
    // reason to refuse.
    const Outcome again = Prepare("C:\\kovrz\\");
    EXPECT_EQ(again.folderText, "C:\\kovrz\\");
    ExpectAccepted(again);

    if (!existed)
        RemoveDirectoryA("C:\\kovrz");
}

} // namespace
