#include "files/ScratchFolder.h"
#include "platform/process/RunProgram.h"
#include "support/BuiltPrograms.h"
#include "support/StartReports.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

class RunProgramTest : public testing::Test {
protected:
    // Copies the child program into the scratch folder under `relative` (a name ending in .exe).
    std::string PlaceChild(const std::string& relative) const
    {
        const std::string child = folder_ / relative;
        EXPECT_TRUE(CopyFileA(qtest::BuiltProgramPath("ProcessChild.exe").c_str(), child.c_str(), FALSE))
            << child;
        return child;
    }
    qtest::ScratchFolder folder_{"process"};
};

TEST_F(RunProgramTest, StartsTheNamedProgramWithItsQuotedPathInTheGivenFolder)
{
    struct Case {
        const char* folder;   // holds the program
        bool ownFolder;       // works in it, or in the caller's current folder
        int showMode;
    };
    const Case cases[] = {
        {"plain", true, SW_SHOWNORMAL},
        {"安装 目录\\Qelvo 进销存", true, SW_SHOWMINNOACTIVE},
        {"安装 目录\\当前 目录", false, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = folder_ / c.folder;
        SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
        const std::string child = PlaceChild(std::string(c.folder) + "\\Qelvo进销存.exe");
        // A program at each shorter prefix of the path that ends before a space.
        std::vector<std::string> planted;
        for (std::size_t space = child.find(' '); space != std::string::npos; space = child.find(' ', space + 1)) {
            planted.push_back(child.substr(0, space) + ".exe");
            if (qtest::EntryAt(planted.back()) == qtest::Entry::None)
                PlaceChild(planted.back().substr(folder_.Path().size() + 1));
        }

        const platform::Text workingFolder = c.ownFolder ? platform::Text(folder) : platform::Text();
        EXPECT_EQ(platform::RunProgram(child.c_str(), workingFolder, false, c.showMode), 1);

        const std::string expectedFolder = c.ownFolder ? folder : CurrentFolder();
        // The child's report: its command line, current folder, whether a show mode was
        // given, and the mode.
        EXPECT_EQ(qtest::WaitForReport(qtest::ReportBeside(child)).value_or("<missing>"),
                  "\"" + child + "\"\n" + expectedFolder + "\n1\n" + std::to_string(c.showMode) + "\n");
        for (const std::string& other : planted)
            EXPECT_EQ(qtest::EntryAt(qtest::ReportBeside(other)), qtest::Entry::None) << other << " ran";
    }
}

TEST_F(RunProgramTest, WaitingReturnsAfterTheProgramHasEnded)
{
    const std::string child = PlaceChild("child.exe");
    EXPECT_EQ(platform::RunProgram(child.c_str(), {}, true), 1);
    EXPECT_EQ(qtest::EntryAt(qtest::ReportBeside(child)), qtest::Entry::File);
}

TEST_F(RunProgramTest, GivesZeroWhenTheProgramCannotBeStarted)
{
    EXPECT_EQ(platform::RunProgram((folder_ / "missing\\Qelvo进销存.exe").c_str()), 0);
    EXPECT_EQ(platform::RunProgram(""), 0);
}

} // namespace
