// What an extraction would write, read from the archive before anything is written:
// every file member's target in the folder and its inflated size, and nothing at all
// for an archive that the extraction would refuse.
// GBK at run time: 乗 815C (its second byte is a backslash).
#include "platform/zip/ArchiveContents.h"

#include "files/ScratchFolder.h"
#include "zip/EmbeddedBytes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using qtest::Entry;
using qtest::EntryAt;

class ArchiveContentsTest : public testing::Test {
protected:
    // Writes the test archive `resource` to a file of the scratch folder.
    std::string ArchiveFile(const char* resource) const
    {
        const std::string path = dir / "archive.zip";
        dir.MakeFile("archive.zip", qtest::EmbeddedBytes(resource));
        return path;
    }

    qtest::ScratchFolder dir{"contents"};
};

TEST_F(ArchiveContentsTest, ListsEveryFileWithItsTargetAndInflatedSize)
{
    const std::string archive = ArchiveFile("GBK_NAMES_ZIP");
    const std::string target = dir / "target";
    const auto files = platform::zip::ReadArchiveContents(archive, target);
    ASSERT_TRUE(files);
    std::vector<std::pair<std::string, std::uint64_t>> listed;
    for (const auto& file : *files)
        listed.emplace_back(file.target.str(), file.inflatedSize);
    // The folder member is left out; the GBK bytes stay as they are.
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::uint64_t>>{
                          {target + "\\说明.txt", std::string("第一个文件\r\n").size()},
                          {target + "\\数据\\子目录\\报表.txt", std::string("报表内容").size()},
                          {target + "\\乗\\数据乗.txt", std::string("乗").size()},
                          {target + "\\大文件.bin", 100000},
                      }));
    EXPECT_EQ(EntryAt(target), Entry::None) << "nothing is written";
}

// Whether each file's path, and the temporary name it is first written under, fit
// the system's limit, counted in characters: a double-byte character is one.
TEST_F(ArchiveContentsTest, TellsWhichPathsLeaveRoomForTheTemporaryName)
{
    const std::string archive = ArchiveFile("SHORT_THEN_LONG_NAME_ZIP");
    const std::size_t longName = std::string("\\longername0123456789.exe").size();
    const std::string root = dir.Path() + "\\";
    // As many characters as the second row's folder, twice the bytes.
    std::string chinese = root;
    for (std::size_t i = 0; i < MAX_PATH - 17 - longName - root.size(); ++i)
        chinese += "软";
    const struct {
        std::string folder;
        bool firstFits, longFits;
    } cases[] = {
        {root + std::string(MAX_PATH - 1 - longName - root.size(), 'f'), true, false},
        {root + std::string(MAX_PATH - 17 - longName - root.size(), 'f'), true, true},
        {chinese, true, true},
        {root + "软件", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.size());
        const auto files = platform::zip::ReadArchiveContents(archive, c.folder);
        ASSERT_TRUE(files);
        ASSERT_EQ(files->size(), 2u);
        EXPECT_EQ((*files)[0].pathFits, c.firstFits);
        EXPECT_EQ((*files)[1].pathFits, c.longFits);
    }
}

TEST_F(ArchiveContentsTest, GivesNothingWhereTheExtractionWouldFail)
{
    for (const char* resource : {"REFUSED_PARENT_ZIP", "REFUSED_ABSOLUTE_ZIP", "REFUSED_DRIVE_ZIP"}) {
        SCOPED_TRACE(resource);
        EXPECT_FALSE(platform::zip::ReadArchiveContents(ArchiveFile(resource), dir.Path()));
    }
    dir.MakeFile("not-an-archive.zip", "plain text");
    EXPECT_FALSE(platform::zip::ReadArchiveContents(dir / "not-an-archive.zip", dir.Path()));
    EXPECT_FALSE(platform::zip::ReadArchiveContents(dir / "missing.zip", dir.Path()));
}

} // namespace
