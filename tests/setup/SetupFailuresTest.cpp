// The built setup program where the product cannot be installed, driven as a user drives
// it. A folder text that cannot name a folder is refused before anything is written and
// the program stays for a correction. An installation that cannot be completed is
// reported with its cause, leaves the machine as it was (the user's files, shortcut and
// registry, no archive file) and ends with exit code 1. No row ends in "完成安装" or in
// exit code 0.
//
// The disk rows need the small disks T:, U: and W: that scripts/wine/test-disks.sh
// mounts for the session; where the system refused to mount them those rows are skipped
// with the reason.
#include "setup/InstallTraces.h"
#include "setup/MessageBoxAnswerer.h"
#include "setup/SetupUser.h"
#include "support/BuiltPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qtest;

constexpr char kInvalidPath[] = "路径不合法！";
constexpr char kProductInUse[] = "安装失败，可能是Qelvo进销存软件正在运行，请先将Qelvo进销存退出后再试！";
constexpr char kDiskFull[] = "安装失败，磁盘空间不足！";
constexpr char kNotWritable[] = "安装失败，安装路径无法写入！";
constexpr DWORD kInstallTimeoutMs = 60000;

const std::string kFolder = "C:\\kovrz\\";
const std::string kArchiveName = "Qelvo进销存.zip";
const std::string kUserShortcut = "the user's own shortcut";
const std::string kUserData = "the user's own data";

// Large enough for every file of an earlier installation.
constexpr std::size_t kWholeFile = 8u << 20;

// Whatever a row keeps going while the setup program runs: an open file, a program.
using Held = std::shared_ptr<void>;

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
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + path + "\"";
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return nullptr;
    CloseHandle(process.hThread);
    Held running(process.hProcess, [](HANDLE handle) {
        TerminateProcess(handle, 99);
        WaitForSingleObject(handle, 10000);
        CloseHandle(handle);
    });
    const bool shown = WaitUntil([] { return FindWindowA(nullptr, "Qelvo进销存 V7.3") != nullptr; }, 20000);
    return shown ? running : nullptr;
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

struct Row {
    const char* name;
    std::optional<std::string> folder; // typed into the panel's edit box; none: the preset stays
    const char* message;
    bool refusedByPreparation;
    char testDisk; // the session's small disk the row needs, or 0
    std::function<void()> layOut;  // the user's files before the attempt
    std::function<Held()> hold;    // what keeps a file in use meanwhile
    std::vector<std::string> leftNothingAt; // paths the attempt must not leave behind
};

std::string LongFolder()
{
    // 246 characters: every level can be made, but the paths of the product's files
    // (and, on Windows, the archive's) are longer than the system's limit for a path.
    return "C:\\qtest\\e2e\\" + std::string(116, 'a') + "\\" + std::string(116, 'b');
}

const Row kRows[] = {
    {"AnExistingFile", "C:\\qtest\\e2e\\afile", kInvalidPath, true, 0,
     [] {
         CreateDirectoryA("C:\\qtest", nullptr);
         CreateDirectoryA(kOtherFolder, nullptr);
         MakeFile("C:\\qtest\\e2e\\afile", kUserData);
     },
     {}, {}},
    {"AWildcard", "C:\\*", kInvalidPath, true, 0, {}, {}, {"C:\\" + kArchiveName}},
    {"AMissingDrive", "Q:\\kovrz", kInvalidPath, true, 0, {}, {}, {}},
    {"AnEmptyText", "", kInvalidPath, true, 0, {}, {}, {BuiltProgramPath(kArchiveName), "\\" + kArchiveName}},
    {"ARelativeText", "kovrz", kInvalidPath, true, 0, {}, {}, {BuiltProgramPath("kovrz"), kInstallFolder}},
    {"APathTooLong", LongFolder(), kNotWritable, false, 0, {}, {}, {}},
    {"AReadOnlyDisk", "W:\\", kNotWritable, false, 'W', {}, {}, {"W:\\" + kArchiveName}},
    {"NoRoomForTheArchive", "T:\\", kDiskFull, false, 'T', {}, {}, {"T:\\" + kArchiveName}},
    {"NoRoomForTheFiles", "U:\\", kDiskFull, false, 'U', {}, {},
     {"U:\\" + kArchiveName, "U:\\Qelvo进销存.exe", "U:\\Uninstall.exe"}},
    {"AProductFileHeldOpen", std::nullopt, kProductInUse, false, 0, LayOutEarlierInstallation,
     [] { return HoldOpenUnshared(kFolder + "QelvoCore.dll"); }, {kFolder + kArchiveName, kFolder + "Uninstall.exe"}},
    {"TheProductRunning", std::nullopt, kProductInUse, false, 0,
     [] {
         LayOutEarlierInstallation();
         CopyFileA(BuiltProgramPath("..\\product\\Qelvo进销存.exe").c_str(), (kFolder + "Qelvo进销存.exe").c_str(),
                   FALSE);
     },
     [] { return RunProduct(kFolder + "Qelvo进销存.exe"); }, {kFolder + kArchiveName, kFolder + "Uninstall.exe"}},
};

// Why the session's small disk `letter` is missing: the reason the mount script wrote
// when the system refused to mount it; none when nothing says so.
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

// Every file below `folder` with its bytes.
void Collect(const std::string& folder, std::vector<std::pair<std::string, std::string>>& files)
{
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Collect(folder + "\\" + name, files);
        else
            files.emplace_back(folder + "\\" + name, FileStart(folder + "\\" + name, kWholeFile));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

using Files = std::vector<std::pair<std::string, std::string>>;

Files UsersFiles()
{
    Files files;
    Collect(kInstallFolder, files);
    Collect(kOtherFolder, files);
    files.emplace_back(ShortcutFile(), FileStart(ShortcutFile(), kWholeFile));
    return files;
}

// The paths whose bytes differ, that came or that went: one a line.
std::string Changes(const Files& before, const Files& after)
{
    std::string changes;
    for (const auto& [path, bytes] : after) {
        const auto old = std::find_if(before.begin(), before.end(), [&](const auto& f) { return f.first == path; });
        if (old == before.end())
            changes += "new: " + path + "\n";
        else if (old->second != bytes)
            changes += "changed: " + path + "\n";
    }
    for (const auto& [path, bytes] : before)
        if (std::none_of(after.begin(), after.end(), [&](const auto& f) { return f.first == path; }))
            changes += "gone: " + path + "\n";
    return changes;
}

class SetupFailuresTest : public testing::TestWithParam<Row> {
protected:
    CleanMachine machine_;
};

TEST_P(SetupFailuresTest, ReportsTheCauseAndChangesNothing)
{
    const Row& row = GetParam();
    if (row.testDisk) {
        const std::string root = std::string(1, row.testDisk) + ":\\";
        if (GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (const auto refusal = MountRefusal())
                GTEST_SKIP() << "no small disk " << root << ": " << *refusal;
            FAIL() << "the session's small disk " << root << " is missing (is the test-disks fixture registered?)";
        }
    }
    MakeFile(ShortcutFile(), kUserShortcut);
    if (row.layOut)
        row.layOut();
    const auto before = UsersFiles();
    Held held = row.hold ? row.hold() : nullptr;
    ASSERT_TRUE(!row.hold || held) << "the file could not be held in use";

    RunningSetup program;
    ASSERT_TRUE(program.Started()) << "QelvoSetup.exe did not start (QELVO_BIN_DIR set?)";
    ASSERT_NE(program.WaitForMainWindow(), nullptr) << "no main window";
    if (row.folder) {
        ASSERT_TRUE(program.OpenPanel()) << "height " << program.MainHeight();
        ASSERT_TRUE(program.EnterFolder(*row.folder)) << "the edit box holds " << program.FolderText();
    }

    MessageBoxAnswerer answerer(program.GuiThread());
    program.Click(layout::kInstallButton);
    if (row.refusedByPreparation) {
        EXPECT_TRUE(program.WaitForMainHeight(layout::kPanelClosedHeight));
        EXPECT_FALSE(program.WaitForExit(1000)) << "the program stays for a correction";
    } else {
        EXPECT_EQ(program.WaitForExit(kInstallTimeoutMs), 1u) << "a failed installation ends with exit code 1";
    }
    const std::vector<SeenBox> boxes = answerer.Stop();
    ASSERT_EQ(boxes.size(), 1u) << "one message";
    EXPECT_EQ(boxes[0].title, "抱歉");
    EXPECT_EQ(boxes[0].text, row.message);
    EXPECT_EQ(boxes[0].buttons, 1) << "only OK";

    held.reset();
    EXPECT_FALSE(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName")) << "no uninstall entry";
    EXPECT_FALSE(ReadText(HKEY_CLASSES_ROOT, ".jqz")) << "no association";
    EXPECT_FALSE(ReadText(HKEY_CLASSES_ROOT, "jqzfile")) << "no association";
    EXPECT_EQ(Changes(before, UsersFiles()), "") << "the user's files and shortcut stay as they were";
    for (const std::string& path : row.leftNothingAt)
        EXPECT_FALSE(Exists(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupFailuresTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
