// The built setup program on disks that cannot take the product: read-only, too small for
// the archive, too small for the files it holds, with too few files left. Each failure is
// reported with its cause and leaves the machine as it was (FailedInstallation.h).
//
// The small disks T:, U:, V: and W: are mounted for the session by scripts/wine/test-disks.sh.
// Where the system refused to mount them these rows cannot run: where CI runs (CI set)
// that fails them with the reason; elsewhere they are skipped with it, and test.sh's
// tally names them.
#include "setup/FailedInstallation.h"
#include "setup/InstallTraces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace qtest;

// Removes the files at the root of a small disk that an earlier row laid out.
void EmptyRoot(const std::string& root)
{
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((root + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((root + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

struct DiskRow {
    FailureRow failure;
    char disk; // the session's small disk the row installs into
};

void PrintTo(const DiskRow& row, std::ostream* out) { *out << row.failure.name; }

const DiskRow kRows[] = {
    {{"AReadOnlyDisk", "W:\\", kNotWritable, false, {}, {}, {"W:\\" + kArchiveName}}, 'W'},
    {{"NoRoomForTheArchive", "T:\\", kDiskFull, false, {}, {}, {"T:\\" + kArchiveName}}, 'T'},
    {{"NoRoomForTheFiles", "U:\\", kDiskFull, false, {}, {},
      {"U:\\" + kArchiveName, "U:\\Qelvo进销存.exe", "U:\\Uninstall.exe"}},
     'U'},
    // Room in bytes, none in files: the extraction fails while it writes the files, and
    // what it wrote goes again. An earlier installation there stays whole.
    {{"NoFilesLeftForTheProduct", "V:\\", kDiskFull, false, [] { EmptyRoot("V:\\"); }, {},
      {"V:\\" + kArchiveName, "V:\\Qelvo进销存.exe", "V:\\Uninstall.exe"}, {}, "QelvoSetup.exe", "V:"},
     'V'},
    {{"NoFilesLeftForAnUpgrade", "V:\\", kDiskFull, false,
      [] {
          EmptyRoot("V:\\");
          MakeFile("V:\\Qelvo进销存.exe", "old main program");
          MakeFile("V:\\QelvoCore.dll", "old library");
          MakeFile("V:\\客户资料.dat", "the user's own data");
      },
      {}, {"V:\\" + kArchiveName, "V:\\Uninstall.exe"}, {}, "QelvoSetup.exe", "V:"},
     'V'},
};

// Why the session's small disks are missing: the reason the mount script wrote when the
// system refused to mount them; none when nothing says so.
std::optional<std::string> MountRefusal()
{
    const char* disks = std::getenv("QELVO_TEST_DISKS");
    if (!disks || !*disks)
        return std::nullopt;
    std::string path = std::string("Z:") + disks + "/refused";
    for (char& c : path)
        if (c == '/')
            c = '\\';
    if (!Exists(path))
        return std::nullopt;
    return FileStart(path, 4096);
}

class SetupDiskFailuresTest : public testing::TestWithParam<DiskRow> {
protected:
    CleanMachine machine_;
};

TEST_P(SetupDiskFailuresTest, ReportsTheCauseAndChangesNothing)
{
    const std::string root = std::string(1, GetParam().disk) + ":\\";
    if (GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const auto refusal = MountRefusal();
        if (!refusal)
            FAIL() << "the session's small disk " << root << " is missing (is the test-disks fixture registered?)";
        if (const char* ci = std::getenv("CI"); ci && *ci)
            FAIL() << "no small disk " << root << ": " << *refusal;
        GTEST_SKIP() << "no small disk " << root << ": " << *refusal;
    }
    TryAndExpectNothingChanged(GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupDiskFailuresTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<DiskRow>& info) {
                             return std::string(info.param.failure.name);
                         });

} // namespace
