// The built setup program where the product cannot be installed, driven as a user drives
// it. A folder text that cannot name a folder is refused before anything is written and
// the program stays for a correction. An installation that cannot be completed is
// reported with its cause, leaves the machine as it was (the user's files, shortcut and
// registry, no archive file) and ends with exit code 1. No row ends in "完成安装" or in
// exit code 0. The rows that need small disks are in SetupDiskFailuresTest.
//
// A row that ignored the extraction's failure would end in "完成安装" with exit code 0.
#include "setup/FailedInstallation.h"
#include "setup/InstallTraces.h"
#include "setup/SetupUser.h"
#include "support/BuiltPrograms.h"
#include "support/RunningProgram.h"
#include "support/UnixLinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace qtest;
using Row = FailureRow;

const std::string kFolder = "C:\\kovrz\\";
const std::string kUserData = "the user's own data";
// QelvoSetup.exe with the product archive's last member damaged (setup/programs).
constexpr char kDamagedSetupProgram[] = "QelvoSetupDamaged.exe";

Held HoldOpenUnshared(const std::string& path)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    return Held(file, CloseHandle);
}

// The stand-in product, started from `path` and ended with the row.
Held RunProduct(const std::string& path)
{
    auto product = std::make_shared<RunningProgram>(RunningProgram::Start(path));
    const bool shown = product->Started() && WaitUntil([] { return FindWindowA(nullptr, kProductWindow) != nullptr; },
                                                       20000);
    return shown ? product : nullptr;
}

// An earlier installation in C:\kovrz with the user's own file beside it: the setup
// program then offers the upgrade over it.
void LayOutEarlierInstallation()
{
    CreateDirectoryA(kInstallFolder, nullptr);
    MakeFile(kFolder + "Qelvo进销存.exe", "old main program");
    MakeFile(kFolder + "QelvoCore.dll", "old library");
    MakeFile(kFolder + "客户资料.dat", kUserData);
}

std::string LongFolder()
{
    // 246 characters: every level can be made, but the paths of the product's files
    // (and, on Windows, the archive's) are longer than the system's limit for a path.
    return "C:\\qtest\\e2e\\" + std::string(116, 'a') + "\\" + std::string(116, 'b');
}

const Row kRows[] = {
    {"AnExistingFile", "C:\\qtest\\e2e\\afile", kInvalidPath, true,
     [] {
         CreateDirectoryA("C:\\qtest", nullptr);
         CreateDirectoryA(kOtherFolder, nullptr);
         MakeFile("C:\\qtest\\e2e\\afile", kUserData);
     },
     {}, {}},
    {"AWildcard", "C:\\*", kInvalidPath, true, {}, {}, {"C:\\" + kArchiveName}},
    {"AMissingDrive", "Q:\\kovrz", kInvalidPath, true, {}, {}, {}},
    {"AnEmptyText", "", kInvalidPath, true, {}, {}, {BuiltProgramPath(kArchiveName), "\\" + kArchiveName}},
    {"ARelativeText", "kovrz", kInvalidPath, true, {}, {}, {BuiltProgramPath("kovrz"), kInstallFolder}},
    {"APathTooLong", LongFolder(), kNotWritable, false, {}, {}, {}},
    {"AProductFileHeldOpen", std::nullopt, kProductInUse, false, LayOutEarlierInstallation,
     [] { return HoldOpenUnshared(kFolder + "QelvoCore.dll"); }, {kFolder + kArchiveName, kFolder + "Uninstall.exe"}},
    {"TheProductRunning", std::nullopt, kProductInUse, false,
     [] {
         LayOutEarlierInstallation();
         CopyFileA(BuiltProgramPath("..\\product\\Qelvo进销存.exe").c_str(), (kFolder + "Qelvo进销存.exe").c_str(),
                   FALSE);
     },
     [] { return RunProduct(kFolder + "Qelvo进销存.exe"); }, {kFolder + kArchiveName, kFolder + "Uninstall.exe"}},
    // The archive's last member is damaged in its data: found only while the files are
    // written, after every check made before extracting. The folders made for the
    // installation go again; an earlier installation stays whole.
    {"ADamagedArchive", "C:\\qtest\\e2e\\new\\deep", kDamagedArchive, false, {}, {},
     {"C:\\qtest\\e2e\\new"}, {}, kDamagedSetupProgram},
    {"ADamagedArchiveOverAnEarlierInstallation", std::nullopt, kDamagedArchive, false, LayOutEarlierInstallation, {},
     {kFolder + kArchiveName, kFolder + "Uninstall.exe"}, {}, kDamagedSetupProgram},
    // A link where a product file goes could only be moved aside as the file it leads to:
    // refused, and neither the link nor that file changes.
    {"ALinkAtAProductFile", std::nullopt, kNotWritable, false,
     [] {
         LayOutEarlierInstallation();
         CreateDirectoryA(kOtherFolder, nullptr);
         MakeFile(std::string(kOtherFolder) + "\\secret.dll", "a file elsewhere");
     },
     {}, {kFolder + kArchiveName, kFolder + "Uninstall.exe"},
     [] {
         auto link = std::make_shared<PlantedLink>(kFolder + "QelvoData.dll",
                                                   std::string(kOtherFolder) + "\\secret.dll");
         return link->Planted() ? link : nullptr;
     }},
};

class SetupFailuresTest : public testing::TestWithParam<Row> {
protected:
    CleanMachine machine_;
};

TEST_P(SetupFailuresTest, ReportsTheCauseAndChangesNothing)
{
    TryAndExpectNothingChanged(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupFailuresTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
