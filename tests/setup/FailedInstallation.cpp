/*
 * Tries one failure row against the built setup program and checks that it left no trace. The
 * row's layout and planted links come first, then Collect and UsersFiles take a path-and-bytes
 * snapshot of the install folder, the other folder, the optional watched folder and the shortcut.
 * The setup program is then started, driven to install, and its single message box is recorded by
 * the answerer. A second snapshot is taken and compared with the first by Changes. The held file
 * is released before the registry and files are checked again.
 */
#include "setup/FailedInstallation.h"

#include "setup/InstallTraces.h"
#include "setup/MessageBoxAnswerer.h"
#include "setup/SetupUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace qtest {

namespace {

// How long a failing installation gets to exit before the exit-code check fails.
constexpr DWORD kInstallTimeoutMs = 60000;
// Written into the shortcut file beforehand, so that any overwrite of the shortcut shows up as a
// byte change.
const std::string kUserShortcut = "the user's own shortcut";

// Large enough for every file of an earlier installation.
constexpr std::size_t kWholeFile = 8u << 20;

using Files = std::vector<std::pair<std::string, std::string>>;

// Every file below `folder` with its bytes.
void Collect(const std::string& folder, Files& files)
{
    // Depth-first walk that reads each file up to kWholeFile bytes; a folder that does not exist
    // adds nothing instead of failing.
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        // Skipping these two entries keeps the recursion from revisiting the same folder or its
        // parent without end.
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Collect(folder + "\\" + name, files);
        else
            files.emplace_back(folder + "\\" + name, FileStart(folder + "\\" + name, kWholeFile));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

Files UsersFiles(const FailureRow& row)
{
    Files files;
    Collect(kInstallFolder, files);
    Collect(kOtherFolder, files);
    if (!row.watched.empty())
        Collect(row.watched, files);
    // The shortcut is always listed, even when no folder exists, so a removed shortcut shows as
    // "gone".
    files.emplace_back(ShortcutFile(), FileStart(ShortcutFile(), kWholeFile));
    return files;
}

// The paths whose bytes differ, that came or that went: one a line.
std::string Changes(const Files& before, const Files& after)
{
    std::string changes;
    for (const auto& [path, bytes] : after) {
        // Each path is matched by exact string against the other snapshot; a matching path counts
        // as changed only if its bytes differ.
        const auto old = std::find_if(before.begin(), before.end(), [&](const auto& f) { return f.first == path; });
        if (old == before.end())
            changes += "new: " + path + "\n";
        else if (old->second != bytes)
            changes += "changed: " + path + "\n";
    }
    // A second pass catches the paths that are missing afterwards, which the first pass cannot
    // see.
    for (const auto& [path, bytes] : before)
        if (std::none_of(after.begin(), after.end(), [&](const auto& f) { return f.first == path; }))
            changes += "gone: " + path + "\n";
    // An empty string means the two snapshots agree, which is what the final expectation compares
    // against.
    return changes;
}

} // namespace

void TryAndExpectNothingChanged(const FailureRow& row)
{
    MakeFile(ShortcutFile(), kUserShortcut);
    if (row.layOut)
        row.layOut();
    // The planted links are held in `planted` until this function returns.
    const Held planted = row.plant ? row.plant() : nullptr;
    ASSERT_TRUE(!row.plant || planted) << "the links could not be planted";
    const auto before = UsersFiles(row);
    // The hold is taken after the snapshot, so the snapshot reads the file before it is in use.
    Held held = row.hold ? row.hold() : nullptr;
    ASSERT_TRUE(!row.hold || held) << "the file could not be held in use";

    RunningSetup program(row.program);
    ASSERT_TRUE(program.Started()) << program.StartFailure();
    ASSERT_NE(program.WaitForMainWindow(), nullptr) << "no main window";
    // A folder is typed only when the row has one; otherwise the preset folder in the edit box is
    // used.
    if (row.folder) {
        ASSERT_TRUE(program.OpenPanel()) << "height " << program.MainHeight();
        ASSERT_TRUE(program.EnterFolder(*row.folder)) << "the edit box holds " << program.FolderText();
    }

    // The answerer starts before the click, so the box raised by the install attempt is answered
    // and recorded.
    MessageBoxAnswerer answerer(program.GuiThread());
    program.Click(layout::kInstallButton);
    // A refusal during preparation closes the panel back to its closed height and leaves the
    // program running; a one-second wait that ends without exit confirms it stayed.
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

    // The hold is released before the checks, so the second snapshot and the leftover checks are
    // not taken while the row still keeps a file in use.
    held.reset();
    EXPECT_FALSE(ReadText(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName")) << "no uninstall entry";
    EXPECT_FALSE(ReadText(HKEY_CLASSES_ROOT, ".jqz")) << "no association";
    EXPECT_FALSE(ReadText(HKEY_CLASSES_ROOT, "jqzfile")) << "no association";
    EXPECT_EQ(Changes(before, UsersFiles(row)), "") << "the user's files and shortcut stay as they were";
    for (const std::string& path : row.leftNothingAt)
        EXPECT_FALSE(Exists(path)) << path;
}

} // namespace qtest
