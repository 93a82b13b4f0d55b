#include "files/ScratchFolder.h"
#include "platform/process/RunProgram.h"
#include "support/BuiltPrograms.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// The child's report, "<command line>\n<current folder>\n<uses show flag>\n<show mode>\n",
// once it has been written; waits up to ten seconds.
std::string ReportOf(const std::string& reportPath)
{
    for (int wait = 0; wait < 1000 && qtest::EntryAt(reportPath) != qtest::Entry::File; ++wait)
        Sleep(10);
    return qtest::FileBytes(reportPath);
}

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
    static std::string ReportPathOf(const std::string& child) { return child.substr(0, child.size() - 4) + ".txt"; }

    qtest::ScratchFolder folder_{"process"};
};

TEST_F(RunProgramTest, StartsAnUnquotedCommandLineInTheCurrentFolder)
{
    struct Case {
        const char* folder;
        int showMode;
    };
    // An unquoted path with a space is found part by part, as the installed program's
    // folder may have one.
    for (const Case& c : {Case{"plain", SW_SHOWNORMAL}, Case{"安装 目录", SW_SHOWMINNOACTIVE}}) {
        SCOPED_TRACE(c.folder);
        folder_.MakeFolder(c.folder);
        const std::string child = PlaceChild(std::string(c.folder) + "\\Qelvo进销存.exe");

        const int started = c.showMode == SW_SHOWNORMAL ? platform::RunProgram(child.c_str())
                                                         : platform::RunProgram(child.c_str(), false, c.showMode);

        EXPECT_EQ(started, 1);
        std::string report = ReportOf(ReportPathOf(child));
        // Wine hands the child a program path with spaces in quotes; Windows passes the line as it is.
        if (report.starts_with("\"" + child + "\"\n"))
            report.erase(report.find('"', 1), 1).erase(0, 1);
        EXPECT_EQ(report, child + "\n" + CurrentFolder() + "\n1\n" + std::to_string(c.showMode) + "\n");
    }
}

TEST_F(RunProgramTest, WaitingReturnsAfterTheProgramHasEnded)
{
    const std::string child = PlaceChild("child.exe");
    EXPECT_EQ(platform::RunProgram(child.c_str(), true), 1);
    EXPECT_EQ(qtest::EntryAt(ReportPathOf(child)), qtest::Entry::File);
}

TEST_F(RunProgramTest, GivesZeroWhenTheProgramCannotBeStarted)
{
    EXPECT_EQ(platform::RunProgram((folder_ / "missing\\Qelvo进销存.exe").c_str()), 0);
    EXPECT_EQ(platform::RunProgram(""), 0);
}

} // namespace
