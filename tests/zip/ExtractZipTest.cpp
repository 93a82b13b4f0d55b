// Extracting ZIP archives into folders: the archives come from make_fixtures.py,
// embedded in this executable.
#include "support/UnixLinks.h"
#include "zip/ZipTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using qtest::EntriesOf;
using qtest::Entry;
using qtest::EntryAt;
using qtest::Extract;
using qtest::FileBytes;
using qtest::PlaceArchive;
using qtest::Sorted;
using platform::zip::ExtractFailure;

struct DosTime {
    WORD date = 0;
    WORD time = 0;
    friend bool operator==(const DosTime&, const DosTime&) = default;
};

DosTime Dos(int year, int month, int day, int hour, int minute, int second)
{
    return {static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day),
            static_cast<WORD>((hour << 11) | (minute << 5) | (second / 2))};
}

// The file's last write time as local DOS date and time.
DosTime WriteTimeOf(const std::string& path)
{
    DosTime result;
    WIN32_FILE_ATTRIBUTE_DATA data;
    FILETIME local;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local))
        FileTimeToDosDateTime(&local, &result.date, &result.time);
    return result;
}

std::ostream& operator<<(std::ostream& out, const DosTime& value)
{
    return out << "date " << value.date << " time " << value.time;
}

std::string BigFileData()
{
    std::string data(100000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return data;
}

// make_fixtures.py's numbered_lines(member).
std::string NumberedLines(int member)
{
    std::string data;
    char line[64];
    for (int i = 0; i < 40000; ++i) {
        std::snprintf(line, sizeof line, "line %7d of member %2d\r\n", i, member);
        data += line;
    }
    return data;
}

// The progress events of the first `done` of `members` members.
std::vector<int> ProgressUpTo(int done, int members)
{
    std::vector<int> progress;
    for (int i = 1; i <= done; ++i)
        progress.push_back(i * 100 / members);
    return progress;
}

// The file members of LARGE_MEMBERS_ZIP by their place in the archive.
const std::vector<std::pair<int, std::string>>& LargeMembers()
{
    static const std::vector<std::pair<int, std::string>> members = [] {
        std::vector<std::pair<int, std::string>> files{{1, "early\\a.bin"}};
        for (int n = 2; n < 14; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, n == 8 ? "damaged.bin" : "part%02d.bin", n);
            files.emplace_back(n, name);
        }
        files.emplace_back(15, "later\\sub\\b.bin");
        return files;
    }();
    return members;
}

constexpr DWORD kReplaceBlockers = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

TEST(ExtractZip, WritesGbkNamedMembersWithTheirFoldersAndTimes)
{
    const qtest::ScratchFolder scratch("zip_gbk");
    const std::string archive = PlaceArchive(scratch, "GBK_NAMES_ZIP");
    std::vector<int> progress;

    ASSERT_EQ(Extract(archive, scratch / "目标", &progress), 1);

    struct Expected {
        const char* name;
        std::string bytes;
        DosTime time;
    };
    const Expected files[] = {
        {"说明.txt", "第一个文件\r\n", Dos(2019, 5, 17, 13, 45, 30)},
        {"数据\\子目录\\报表.txt", "报表内容", Dos(2020, 2, 29, 23, 59, 58)},
        {"乗\\数据乗.txt", "乗", Dos(2015, 1, 1, 0, 0, 0)},
        {"大文件.bin", BigFileData(), Dos(2021, 12, 31, 12, 0, 0)},
    };
    for (const Expected& file : files) {
        const std::string path = scratch / "目标\\" + file.name;
        EXPECT_EQ(FileBytes(path), file.bytes) << file.name;
        EXPECT_EQ(WriteTimeOf(path), file.time) << file.name;
        EXPECT_EQ(GetFileAttributesA(path.c_str()) & kReplaceBlockers, 0u) << file.name;
    }
    EXPECT_EQ(EntryAt(scratch / "目标\\空目录"), Entry::Folder);
    EXPECT_EQ(EntriesOf(scratch / "目标"), Sorted({"说明.txt", "数据", "乗", "空目录", "大文件.bin"}));
    EXPECT_EQ(EntriesOf(scratch / "目标\\乗"), std::vector<std::string>{"数据乗.txt"});
    EXPECT_EQ(progress, (std::vector<int>{20, 40, 60, 80, 100}));
}

TEST(ExtractZip, CreatesEveryMissingLevelOfTheTargetFolder)
{
    const qtest::ScratchFolder scratch("zip_levels");
    const std::string archive = PlaceArchive(scratch, "GBK_NAMES_ZIP");

    // The last level ends in 乗, whose second byte is a backslash: the separator is still added.
    ASSERT_EQ(Extract(archive, scratch / "新建\\第二层\\层乗"), 1);

    EXPECT_EQ(FileBytes(scratch / "新建\\第二层\\层乗\\说明.txt"), "第一个文件\r\n");
    EXPECT_EQ(EntryAt(scratch / "新建\\第二层\\层乗说明.txt"), Entry::None);
}

TEST(ExtractZip, ReplacesExistingFilesWhateverTheirAttributesAndKeepsOthers)
{
    // The old file is moved aside (a rename, which its attributes do not stop) and the
    // new one, with normal attributes, takes its name; the old one is removed at the end.
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                                   kReplaceBlockers}) {
        SCOPED_TRACE(attributes);
        const qtest::ScratchFolder scratch("zip_replace");
        const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
        scratch.MakeFile("a.txt", "old a");
        SetFileAttributesA((scratch / "a.txt").c_str(), attributes);
        scratch.MakeFile("other.txt", "other");
        scratch.MakeFolder("旧目录");
        scratch.MakeFile("旧目录\\保留.txt", "keep");

        ASSERT_EQ(Extract(archive, scratch.Path() + "\\"), 1);

        EXPECT_EQ(FileBytes(scratch / "a.txt"), "new a");
        EXPECT_EQ(GetFileAttributesA((scratch / "a.txt").c_str()) & kReplaceBlockers, 0u);
        EXPECT_EQ(FileBytes(scratch / "c.txt"), "new c");
        EXPECT_EQ(FileBytes(scratch / "other.txt"), "other");
        EXPECT_EQ(FileBytes(scratch / "旧目录\\保留.txt"), "keep");
        EXPECT_EQ(FileBytes(archive), qtest::EmbeddedBytes("THREE_FILES_ZIP"));
        EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"a.txt", "archive.zip", "b.txt", "c.txt", "other.txt", "旧目录"}))
            << "nothing kept aside or half written";
    }
}

TEST(ExtractZip, TakesPathsRelativeToTheCurrentFolder)
{
    const qtest::ScratchFolder scratch("zip_relative");
    PlaceArchive(scratch, "THREE_FILES_ZIP");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(scratch.Path().c_str()));

    const int result = Extract("archive.zip", "相对\\目标");
    SetCurrentDirectoryA(previous);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(FileBytes(scratch / "相对\\目标\\c.txt"), "new c");
    EXPECT_EQ(EntriesOf(scratch / "相对\\目标"), Sorted({"a.txt", "b.txt", "c.txt"}));
}

TEST(ExtractZip, GivesMinusOneWithoutArgumentsOrArchive)
{
    const qtest::ScratchFolder scratch("zip_missing");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    const std::string target = scratch / "目标";
    struct Case {
        std::string archive;
        std::string target;
    };
    const Case cases[] = {{"", target}, {archive, ""}, {"", ""}, {scratch / "没有.zip", target}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive + " -> " + c.target);
        EXPECT_EQ(Extract(c.archive, c.target), -1);
        EXPECT_EQ(EntryAt(target), Entry::None);
        EXPECT_EQ(EntryAt(scratch / "a.txt"), Entry::None);
    }
}

TEST(ExtractZip, FailsOnFilesThatAreNoReadableArchiveAndWritesNothing)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a ZIP file", "Rar!\x1a\x07 not a zip"},
        {"empty file", ""},
        {"local header without a central directory", std::string(qtest::EmbeddedBytes("WITHOUT_DIRECTORY_ZIP"))},
        {"an archive cut short", std::string(qtest::EmbeddedBytes("TRUNCATED_ZIP"))},
        // Found only while ok.txt, the member before it, is being written.
        {"member data that cannot be inflated", std::string(qtest::EmbeddedBytes("DAMAGED_DATA_ZIP"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qtest::ScratchFolder scratch("zip_unreadable");
        scratch.MakeFile("archive.zip", c.bytes);
        auto failure = ExtractFailure::kNone;

        EXPECT_EQ(Extract(scratch / "archive.zip", scratch / "目标", nullptr, &failure), 0);

        EXPECT_EQ(failure, ExtractFailure::kDamaged);
        EXPECT_EQ(EntriesOf(scratch.Path()), std::vector<std::string>{"archive.zip"}) << "not even the folder";
    }
}

// About 15 MB in 16 members: on a machine with more than one processor, members are
// written on several threads ahead of the one put in place.
TEST(ExtractZip, WritesALargeArchiveOnSeveralThreadsInArchiveOrder)
{
    const qtest::ScratchFolder scratch("zip_large");
    const std::string archive = PlaceArchive(scratch, "LARGE_MEMBERS_ZIP");
    std::vector<int> progress;

    ASSERT_EQ(Extract(archive, scratch / "目标", &progress), 1);

    for (const auto& [number, name] : LargeMembers())
        EXPECT_TRUE(FileBytes(scratch / "目标\\" + name) == NumberedLines(number)) << name;
    std::vector<std::string> expected{"early", "later", "damaged.bin"};
    for (const int n : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13})
        expected.push_back("part" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bin");
    EXPECT_EQ(EntriesOf(scratch / "目标"), Sorted(expected));
    EXPECT_EQ(progress, ProgressUpTo(16, 16));
}

// The same archive with damaged.bin, member 8, damaged: the members before it have been
// written, and those after it may have been written ahead on other threads; none of
// them may be put in place, and nothing may be left behind.
TEST(ExtractZip, ADamagedMemberOfALargeArchiveChangesNothing)
{
    const qtest::ScratchFolder scratch("zip_large_damaged");
    const std::string archive = PlaceArchive(scratch, "LARGE_MEMBERS_DAMAGED_ZIP");
    scratch.MakeFolder("目标");
    scratch.MakeFile("目标\\damaged.bin", "old damaged");
    scratch.MakeFile("目标\\part02.bin", "old 2");
    scratch.MakeFile("目标\\part09.bin", "old 9");
    std::vector<int> progress;
    auto failure = ExtractFailure::kNone;

    EXPECT_EQ(Extract(archive, scratch / "目标", &progress, &failure), 0);

    EXPECT_EQ(failure, ExtractFailure::kDamaged);
    EXPECT_EQ(FileBytes(scratch / "目标\\damaged.bin"), "old damaged");
    EXPECT_EQ(FileBytes(scratch / "目标\\part02.bin"), "old 2");
    EXPECT_EQ(FileBytes(scratch / "目标\\part09.bin"), "old 9");
    // No new member, no folder made for one, no temporary file.
    EXPECT_EQ(EntriesOf(scratch / "目标"), Sorted({"damaged.bin", "part02.bin", "part09.bin"}));
    EXPECT_EQ(progress, std::vector<int>{});
}

// A folder whose path leaves room for a member's name but not for the temporary names
// it is written under: the archive is refused before anything is written, not after
// the members before it have replaced their files. The longest temporary name is
// "<path>.<process>-f.kept", and the system takes full paths of up to MAX_PATH - 1.
TEST(ExtractZip, RefusesBeforeWritingWhenAPathLeavesNoRoomForItsTemporaryName)
{
    const qtest::ScratchFolder scratch("zip_long_path");
    const std::string archive = PlaceArchive(scratch, "SHORT_THEN_LONG_NAME_ZIP");
    const std::string longName = "\\longername0123456789.exe";
    char process[16];
    std::snprintf(process, sizeof process, "%lx", GetCurrentProcessId());
    const std::size_t longestSuffix = 1 + std::strlen(process) + std::strlen("-f.kept");
    const std::size_t fittingFolder = MAX_PATH - 1 - longestSuffix - longName.size();
    const struct {
        std::size_t folderLength;
        int result;
    } cases[] = {{fittingFolder + 1, 0}, {fittingFolder, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folderLength);
        ASSERT_LT(scratch.Path().size() + 1, c.folderLength);
        const std::string name(c.folderLength - scratch.Path().size() - 1, 'f');
        const std::string folder = scratch / name;
        scratch.MakeFolder(name);
        scratch.MakeFile(name + "\\first.dll", "old first");
        auto failure = ExtractFailure::kNone;

        EXPECT_EQ(Extract(archive, folder, nullptr, &failure), c.result);
        if (c.result == 0) {
            EXPECT_EQ(failure, ExtractFailure::kNotWritable);
            EXPECT_EQ(FileBytes(folder + "\\first.dll"), "old first");
            EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"first.dll"}) << "no temporary file";
        } else {
            EXPECT_EQ(FileBytes(folder + "\\first.dll"), "first");
            EXPECT_EQ(FileBytes(folder + longName), "long");
        }
    }
}

// CreateDirectory takes folder paths of fewer than MAX_PATH - 12 characters: a folder
// member past that is refused before anything is written.
TEST(ExtractZip, RefusesAFolderMemberPastTheSystemsLimit)
{
    const std::string member(240, 'd'); // LONG_FOLDER_MEMBER_ZIP: ok.txt, then this folder
    const qtest::ScratchFolder scratch("zip_long_folder");
    const std::string archive = PlaceArchive(scratch, "LONG_FOLDER_MEMBER_ZIP");
    // Folders at C:\ whose paths, with the member, are 247 and 248 characters long.
    const struct {
        const char* folder;
        int result;
    } cases[] = {{"C:\\q7x\\", 1}, {"C:\\q8xx\\", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::unique_ptr<const char, void (*)(const char*)> removed(c.folder, [](const char* folder) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        ASSERT_EQ(std::strlen(c.folder) + member.size(), c.result == 1 ? 247u : 248u);
        auto failure = ExtractFailure::kNone;

        EXPECT_EQ(Extract(archive, c.folder, nullptr, &failure), c.result);

        if (c.result == 1) {
            EXPECT_EQ(EntryAt(c.folder + member), Entry::Folder);
            EXPECT_EQ(FileBytes(std::string(c.folder) + "ok.txt"), "ok");
        } else {
            EXPECT_EQ(failure, ExtractFailure::kNotWritable);
            EXPECT_EQ(EntryAt(c.folder), Entry::None) << "not even the folder";
        }
    }
}

// A name flagged as UTF-8 lands under the same name in GBK, beside a GBK name; a doubled
// separator is one.
TEST(ExtractZip, WritesAUtf8FlaggedNameUnderItsOwnName)
{
    const qtest::ScratchFolder scratch("zip_utf8");
    const std::string archive = PlaceArchive(scratch, "UTF8_NAMES_ZIP");

    ASSERT_EQ(Extract(archive, scratch / "目标"), 1);

    EXPECT_EQ(EntriesOf(scratch / "目标"), Sorted({"ok.txt", "数据", "普通.txt", "空层"}));
    EXPECT_EQ(EntriesOf(scratch / "目标\\数据"), std::vector<std::string>{"说明.txt"});
    EXPECT_EQ(EntriesOf(scratch / "目标\\空层"), std::vector<std::string>{"文件.txt"});
}

TEST(ExtractZip, ExtractsNothingFromAnEmptyArchiveAndSucceeds)
{
    const qtest::ScratchFolder scratch("zip_empty");
    const std::string archive = PlaceArchive(scratch, "EMPTY_ARCHIVE_ZIP");
    std::vector<int> progress;

    EXPECT_EQ(Extract(archive, scratch / "目标", &progress), 1);

    EXPECT_EQ(EntriesOf(scratch / "目标"), std::vector<std::string>{});
    EXPECT_EQ(progress, std::vector<int>{});
}

// As when the installed program runs and holds its own files open.
TEST(ExtractZip, AFileHeldOpenWithoutSharingChangesNothing)
{
    const qtest::ScratchFolder scratch("zip_busy");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    scratch.MakeFile("a.txt", "old a");
    scratch.MakeFile("b.txt", "old b");
    const HANDLE holder = CreateFileA((scratch / "b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    auto failure = ExtractFailure::kNone;

    const int result = Extract(archive, scratch.Path(), nullptr, &failure);
    CloseHandle(holder);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(failure, ExtractFailure::kInUse);
    EXPECT_EQ(FileBytes(scratch / "a.txt"), "old a") << "put back";
    EXPECT_EQ(FileBytes(scratch / "b.txt"), "old b");
    // No new c.txt, no copy of b.txt beside it, no old a.txt kept aside.
    EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "a.txt", "b.txt"}));
}

// Another program takes a file once the new files are being put in place: the files put
// in place before it go again and the old ones come back, with their attributes.
TEST(ExtractZip, AFileTakenWhileTheFilesArePutInPlaceUndoesTheWhole)
{
    const qtest::ScratchFolder scratch("zip_taken");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    scratch.MakeFile("a.txt", "old a");
    SetFileAttributesA((scratch / "a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    scratch.MakeFile("c.txt", "old c");
    HANDLE holder = INVALID_HANDLE_VALUE;
    HANDLE looker = INVALID_HANDLE_VALUE;
    const auto takeC = [&](int percent) {
        if (percent != 33) // a.txt is in place
            return;
        holder = CreateFileA((scratch / "c.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // As a virus scanner or an indexer looks at a new file: the name must still go back.
        looker = CreateFileA((scratch / "a.txt").c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    auto failure = ExtractFailure::kNone;

    const int result = platform::zip::ExtractZip(platform::ControlRef{}, archive, scratch.Path(), takeC, &failure);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE) << "c.txt was not taken";
    ASSERT_NE(looker, INVALID_HANDLE_VALUE) << "the new a.txt was not looked at";
    EXPECT_EQ(FileBytes(scratch / "a.txt"), "old a") << "while the new one is still looked at";
    CloseHandle(looker);
    CloseHandle(holder);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(failure, ExtractFailure::kInUse);
    EXPECT_EQ(FileBytes(scratch / "a.txt"), "old a");
    EXPECT_EQ(GetFileAttributesA((scratch / "a.txt").c_str()) & kReplaceBlockers, DWORD{FILE_ATTRIBUTE_READONLY});
    EXPECT_EQ(FileBytes(scratch / "c.txt"), "old c");
    EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "a.txt", "c.txt"})) << "no b.txt, nothing aside";
    SetFileAttributesA((scratch / "a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The id of a process of the session that keeps running, other than this one.
DWORD RunningProcessId()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, "services.exe") == 0)
            found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return found;
}

// What an extraction ended from outside left: its temporary files beside the targets.
// The next extraction removes them; names of a process that still runs, and names that
// are not of that form, stay.
TEST(ExtractZip, RemovesTheTemporaryFilesThatAnEndedExtractionLeft)
{
    const qtest::ScratchFolder scratch("zip_leftovers");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    const DWORD running = RunningProcessId();
    ASSERT_NE(running, 0u) << "no services.exe in this session";
    char runningName[64];
    std::snprintf(runningName, sizeof runningName, "b.txt.%lx-1.tmp", running);
    // 0xfffffff0 is no process id that Windows gives.
    for (const char* name : {"a.txt.fffffff0-0.tmp", "a.txt.fffffff0-f.tmp", "c.txt.fffffff0-3.tmp"})
        scratch.MakeFile(name, "left by an ended run");
    const std::vector<std::string> kept = {runningName, "a.txt.zz.tmp", "a.txt.0fffffff0-1.tmp",
                                           "a.txt.fffffff0-10.tmp", "other.txt.fffffff0-0.tmp"};
    for (const std::string& name : kept)
        scratch.MakeFile(name, "someone else's");

    ASSERT_EQ(Extract(archive, scratch.Path()), 1);

    std::vector<std::string> expected = {"archive.zip", "a.txt", "b.txt", "c.txt"};
    expected.insert(expected.end(), kept.begin(), kept.end());
    EXPECT_EQ(EntriesOf(scratch.Path()), Sorted(expected));
}

// An extraction ended from outside between moving an old file aside and putting the new
// one in place leaves the old file under its kept name alone: the next extraction puts
// it back, so that, failing in its turn, it leaves the folder as the user had it.
TEST(ExtractZip, PutsBackAFileThatAnEndedExtractionLeftAside)
{
    const qtest::ScratchFolder scratch("zip_kept");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    scratch.MakeFile("a.txt.fffffff0-2.kept", "old a");
    scratch.MakeFile("b.txt", "old b");
    scratch.MakeFile("b.txt.fffffff0-0.kept", "older b, aside when b.txt was put in place");
    const HANDLE holder = CreateFileA((scratch / "b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    const int result = Extract(archive, scratch.Path());
    CloseHandle(holder);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileBytes(scratch / "a.txt"), "old a");
    EXPECT_EQ(FileBytes(scratch / "b.txt"), "old b");
    EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "a.txt", "b.txt"}));
}

// Links planted where the extraction writes (Unix links, as Wine serves them). None is
// written through: a link at a member's name or folder is refused before anything is
// put in place (it could only be moved as the file it leads to), and a link at a
// temporary name is removed as itself.
TEST(ExtractZip, WritesThroughNoLink)
{
    const qtest::ScratchFolder outside("zip_links_outside");
    outside.MakeFile("secret.txt", "outside data");
    outside.MakeFolder("elsewhere");
    const std::string secret = outside / "secret.txt";
    const struct {
        const char* what;
        const char* linkAt;
        std::string leadsTo;
        int result;
    } cases[] = {
        {"a member's name", "b.txt", secret, 0},
        // Nothing stands there for the system: the link itself is replaced.
        {"a member's name, dangling", "b.txt", outside / "nothing.txt", 1},
        {"a temporary name of an ended run", "b.txt.fffffff0-0.tmp", secret, 1},
        {"a member's folder", "数据", outside / "elsewhere", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qtest::ScratchFolder scratch("zip_links");
        const bool gbk = std::string(c.linkAt) == "数据";
        const std::string archive = PlaceArchive(scratch, gbk ? "GBK_NAMES_ZIP" : "THREE_FILES_ZIP");
        scratch.MakeFile("a.txt", "old a");
        const qtest::PlantedLink link(scratch / c.linkAt, c.leadsTo);
        ASSERT_TRUE(link.Stands()) << "no link at " << c.linkAt;
        auto failure = ExtractFailure::kNone;

        EXPECT_EQ(Extract(archive, scratch.Path(), nullptr, &failure), c.result);

        EXPECT_EQ(FileBytes(secret), "outside data");
        EXPECT_EQ(EntriesOf(outside.Path()), Sorted({"elsewhere", "secret.txt"}));
        EXPECT_EQ(EntriesOf(outside / "elsewhere"), std::vector<std::string>{});
        if (c.result == 0) {
            EXPECT_EQ(failure, ExtractFailure::kNotWritable);
            EXPECT_EQ(FileBytes(scratch / "a.txt"), "old a");
            EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "a.txt", c.linkAt}));
        } else {
            EXPECT_EQ(EntriesOf(scratch.Path()), Sorted({"archive.zip", "a.txt", "b.txt", "c.txt"}));
        }
    }
}

TEST(ExtractZip, FailsWhenTheTargetFolderCannotBeCreated)
{
    const qtest::ScratchFolder scratch("zip_blocked");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    scratch.MakeFile("占用", "a file where a folder should be");

    for (const char* target : {"占用", "占用\\子目录", "占用\\子目录\\"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(Extract(archive, scratch / target), 0);
    }
    EXPECT_EQ(EntryAt(scratch / "a.txt"), Entry::None);
}

// An archive must never write outside the folder it is extracted into. Each archive
// holds ok.txt and then a member whose name would lead out; the names are checked
// before anything is written.
TEST(ExtractZip, RefusesMembersThatLeadOutOfTheFolder)
{
    for (const char* resource :
         {"REFUSED_PARENT_ZIP", "REFUSED_PARENT_BACKSLASH_ZIP", "REFUSED_NESTED_PARENT_ZIP", "REFUSED_ABSOLUTE_ZIP",
          "REFUSED_DRIVE_ZIP",
          // Parts of dots and spaces, which Win32 trims to "..": ".. ", ". .", nested "sub/. ./. ./",
          // and a folder member ". ./escaped.txt/".
          "REFUSED_DOTS_SPACE_ZIP", "REFUSED_DOT_SPACE_DOT_ZIP", "REFUSED_NESTED_DOTS_SPACE_ZIP",
          "REFUSED_DOTS_SPACE_FOLDER_ZIP"}) {
        SCOPED_TRACE(resource);
        const qtest::ScratchFolder scratch("zip_refused");
        const std::string archive = PlaceArchive(scratch, resource);

        EXPECT_EQ(Extract(archive, scratch / "目标\\内层"), 0);

        EXPECT_EQ(EntryAt(scratch / "目标\\内层\\ok.txt"), Entry::None);
        for (const std::string& escaped : {scratch / "目标\\escaped.txt", scratch / "目标\\内层\\escaped.txt",
                                           scratch / "escaped.txt", std::string("C:\\escaped.txt")})
            EXPECT_EQ(EntryAt(escaped), Entry::None) << escaped;
    }
}

} // namespace
