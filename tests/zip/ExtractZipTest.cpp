// Extracting ZIP archives into folders: the archives come from make_fixtures.py,
// embedded in this executable.
#include "platform/zip/ExtractZip.h"

#include "files/ScratchFolder.h"
#include "zip/EmbeddedBytes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qtest::Entry;
using qtest::EntryAt;
using qtest::FileBytes;

int Extract(const std::string& archive, const std::string& target, std::vector<int>* progress = nullptr)
{
    platform::zip::ExtractProgress report;
    if (progress)
        report = [progress](int percent) { progress->push_back(percent); };
    return platform::zip::ExtractZip(platform::ControlRef{}, archive, target, report);
}

// Writes fixture `resource` into the folder as `fileName` and returns its path.
std::string PlaceArchive(const qtest::ScratchFolder& folder, const char* resource,
                         const char* fileName = "archive.zip")
{
    const std::string_view bytes = qtest::EmbeddedBytes(resource);
    EXPECT_FALSE(bytes.empty()) << resource;
    folder.MakeFile(fileName, bytes);
    return folder / fileName;
}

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

// The names in a folder, sorted.
std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::string_view(entry.cFileName) != "." && std::string_view(entry.cFileName) != "..")
            names.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::string BigFileData()
{
    std::string data(100000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return data;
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
    // On Windows, CREATE_ALWAYS over a read-only file, or over a hidden or system file
    // whose attributes the new file does not repeat, fails with access denied; the
    // extraction clears the attributes first for that. Wine cannot show the refusal:
    // it does not compare the hidden and system attributes, and it maps read-only to
    // Unix permissions, which the root user that runs these tests passes anyway. Here
    // only the cleared attributes of the replaced file can be seen.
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
    }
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

TEST(ExtractZip, FailsOnFilesThatAreNoReadableArchive)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool firstMemberWritten;
    };
    const Case cases[] = {
        {"not a ZIP file", "Rar!\x1a\x07 not a zip", false},
        {"empty file", "", false},
        {"local header without a central directory", std::string(qtest::EmbeddedBytes("WITHOUT_DIRECTORY_ZIP")),
         false},
        {"member data that cannot be inflated", std::string(qtest::EmbeddedBytes("DAMAGED_DATA_ZIP")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qtest::ScratchFolder scratch("zip_unreadable");
        scratch.MakeFile("archive.zip", c.bytes);

        EXPECT_EQ(Extract(scratch / "archive.zip", scratch / "目标"), 0);
        EXPECT_EQ(EntryAt(scratch / "目标\\ok.txt"), c.firstMemberWritten ? Entry::File : Entry::None);
    }
}

TEST(ExtractZip, DoesNotCheckTheChecksum)
{
    const qtest::ScratchFolder scratch("zip_crc");
    const std::string archive = PlaceArchive(scratch, "WRONG_CHECKSUM_ZIP");

    EXPECT_EQ(Extract(archive, scratch.Path()), 1);
    EXPECT_EQ(FileBytes(scratch / "crc.txt"), "checksum");
}

// As when the installed program runs and holds its own files open.
TEST(ExtractZip, StopsAtAFileHeldOpenWithoutSharing)
{
    const qtest::ScratchFolder scratch("zip_busy");
    const std::string archive = PlaceArchive(scratch, "THREE_FILES_ZIP");
    scratch.MakeFile("b.txt", "old b");
    const HANDLE holder = CreateFileA((scratch / "b.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    const int result = Extract(archive, scratch.Path());
    CloseHandle(holder);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileBytes(scratch / "a.txt"), "new a");
    EXPECT_EQ(FileBytes(scratch / "b.txt"), "old b");
    EXPECT_EQ(EntryAt(scratch / "c.txt"), Entry::None);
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

// An archive must never write outside the folder it is extracted into.
TEST(ExtractZip, RefusesMembersThatLeadOutOfTheFolder)
{
    for (const char* resource : {"REFUSED_PARENT_ZIP", "REFUSED_PARENT_BACKSLASH_ZIP", "REFUSED_NESTED_PARENT_ZIP",
                                 "REFUSED_ABSOLUTE_ZIP", "REFUSED_DRIVE_ZIP"}) {
        SCOPED_TRACE(resource);
        const qtest::ScratchFolder scratch("zip_refused");
        const std::string archive = PlaceArchive(scratch, resource);

        EXPECT_EQ(Extract(archive, scratch / "目标\\内层"), 0);

        EXPECT_EQ(FileBytes(scratch / "目标\\内层\\ok.txt"), "ok");
        for (const std::string& escaped : {scratch / "目标\\escaped.txt", scratch / "目标\\内层\\escaped.txt",
                                           scratch / "escaped.txt", std::string("C:\\escaped.txt")})
            EXPECT_EQ(EntryAt(escaped), Entry::None) << escaped;
    }
}

} // namespace
