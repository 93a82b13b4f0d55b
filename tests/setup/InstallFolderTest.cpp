// Preparing the install folder from the folder edit box of a real window (the UI kit's
// edit box and progress bar, under the program's control numbers), against Wine's file
// system under C:\qtest\folder. A thread answers the "invalid path" box.
// GBK at run time: 淺 9C5C (its second byte is a backslash).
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
namespace editbox = platform::uikit::editbox_ex;
namespace progressbar = platform::uikit::progressbar_ex;

class RuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static platform::CoreLibrary core;
        static platform::uikit::UiKitLibrary uiKit;
        static platform::SupportLibrary* const libraries[] = {&core, &uiKit};
        platform::StartRuntime({"TEST_TEMPLATES", libraries, {}, {}});
    }
};
const auto* const g_environment = testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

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
        ASSERT_TRUE(platform::LoadWindow(setup::kMainWindow, 0, false));
        window_ = GetActiveWindow();
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(window_))
            SendMessageA(window_, WM_CLOSE, 0, 0);
    }

    // Runs the routine on `folderText` with the progress bar at 50.
    static Outcome Prepare(const std::string& folderText)
    {
        platform::WriteProperty(setup::编辑框EX1, editbox::kContent, platform::Text(folderText));
        platform::WriteProperty(setup::进度条EX1, progressbar::kPosition, 50);
        Outcome outcome;
        qtest::MessageBoxAnswerer answerer;
        outcome.result = setup::PrepareInstallFolder();
        outcome.boxes = answerer.Stop();
        outcome.folderText = platform::ReadProperty(setup::编辑框EX1, editbox::kContent).AsText().str();
        outcome.progress = platform::ReadProperty(setup::进度条EX1, progressbar::kPosition).AsInt();
        return outcome;
    }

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
    const qtest::ScratchFolder dir{"folder"};
    dir.MakeFile("file.txt");
    const std::string base = dir.Path();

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
        {"a space after the last backslash gives an empty level", base + "\\a\\ ", base + "\\a\\\\", false,
         {{dir / "a", Entry::Folder}}},
        {"two backslashes in a row", base + "\\\\b\\c", base + "\\\\b\\c\\", false,
         {{dir / "b", Entry::None}}},
        {"a network path: the second level is the root", "\\\\server\\share\\dir", "\\\\server\\share\\dir\\", false,
         {}},
        {"empty", "", "\\", true, {}},
        {"one relative level is not created", "qtestlevel", "qtestlevel\\", true, {{"qtestlevel", Entry::None}}},
        {"a drive alone", "D:", "D:\\", true, {}},
        {"forward slashes make one level", "C:/qtest/folder/x/y", "C:/qtest/folder/x/y\\", true,
         {{dir / "x", Entry::None}}},
        {"a GBK name ending in byte 5C gets no separator", base + "\\数据淺", base + "\\数据淺", true,
         {{dir / "数据淺", Entry::Folder}}},
        {"an existing file passes as a level", base + "\\file.txt", base + "\\file.txt\\", true,
         {{dir / "file.txt", Entry::File}}},
        {"the third of four levels fails; the first two stay", base + "\\one\\two\\bad<\\four",
         base + "\\one\\two\\bad<\\four\\", false,
         {{dir / "one", Entry::Folder}, {dir / "one\\two", Entry::Folder}, {dir / "one\\two\\bad<", Entry::None}}},
        {"a tab is not trimmed and stays in the first level", "\t" + base + "\\t", "\t" + base + "\\t\\", false,
         {{dir / "t", Entry::None}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Prepare(c.input);
        EXPECT_EQ(outcome.folderText, c.normalised);
        if (c.accepted)
            ExpectAccepted(outcome);
        else
            ExpectRefused(outcome);
        for (const auto& [path, entry] : c.after)
            EXPECT_EQ(EntryAt(path), entry) << path;
    }
}

TEST_F(InstallFolderTest, ThePresetFolderIsCreatedOnce)
{
    const bool existed = EntryAt("C:\\kovrz") != Entry::None;

    const Outcome first = Prepare("C:\\kovrz");
    EXPECT_EQ(first.folderText, "C:\\kovrz\\");
    ExpectAccepted(first);
    EXPECT_EQ(EntryAt("C:\\kovrz"), Entry::Folder);

    const Outcome again = Prepare("C:\\kovrz\\");
    EXPECT_EQ(again.folderText, "C:\\kovrz\\");
    ExpectAccepted(again);

    if (!existed)
        RemoveDirectoryA("C:\\kovrz");
}

} // namespace
