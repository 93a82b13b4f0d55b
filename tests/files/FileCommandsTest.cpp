// The file commands against Wine's real file system, under C:\qtest\files.
// GBK at run time: 软件 C8ED BCFE; 淺 9C5C (its second byte is a backslash).
#include "platform/files/FileCommands.h"

#include "files/ScratchFolder.h"
#include "support/UnixLinks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::Text;
using qtest::Entry;
using qtest::EntryAt;

// Each test gets C:\qtest\files afresh, holding one ASCII folder, two GBK-named folders and
// file.txt, which holds the single byte "x" by default; the member's destructor removes it all.
class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest()
    {
        dir.MakeFolder("folder");
        dir.MakeFolder("软件");
        // The GBK bytes of this name end in the value of a backslash, so code that tests a path's
        // last byte for a separator would take it for a name with a trailing backslash.
        dir.MakeFolder("淺");
        dir.MakeFile("file.txt");
    }
    qtest::ScratchFolder dir{"files"};
};

// The rows give the rule: a file or folder counts, but a path ending in a backslash, a drive root
// or the bare root does not, and a last part with * or ? counts when some entry matches.
TEST_F(FileCommandsTest, FileExistsFollowsTheDirectorySearchRule)
{
    const struct {
        const char* name;
        std::string path;
        bool exists;
    } cases[] = {
        {"folder", dir / "folder", true},
        {"file", dir / "file.txt", true},
        {"GBK name", dir / "软件", true},
        {"GBK name ending in byte 5C", dir / "淺", true},
        {"missing", dir / "missing", false},
        {"missing parent", dir / "missing\\folder", false},
        {"trailing backslash", dir / "folder\\", false},
        {"drive root", "C:\\", false},
        {"root of the current drive", "\\", false},
        {"'*' matches", dir / "fol*", true},
        {"'?' matches", dir / "file.tx?", true},
        {"wildcard without a match", dir / "z*", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's name and its path go into the failure message, so a failed row can be told
        // apart.
        EXPECT_EQ(platform::FileExists(c.path), c.exists) << c.path;
    }
}

TEST_F(FileCommandsTest, CreateFolderMakesOneLevel)
{
    EXPECT_TRUE(platform::CreateFolder(dir / "new"));
    EXPECT_EQ(EntryAt(dir / "new"), Entry::Folder);
    // The GBK name ending in the backslash-valued byte is made as one folder, not split at that
    // byte.
    EXPECT_TRUE(platform::CreateFolder(dir / "新建淺"));
    EXPECT_EQ(EntryAt(dir / "新建淺"), Entry::Folder);

    EXPECT_FALSE(platform::CreateFolder(dir / "folder")) << "already there";
    EXPECT_FALSE(platform::CreateFolder(dir / "file.txt")) << "a file of that name";
    EXPECT_FALSE(platform::CreateFolder(dir / "a\\b")) << "parent missing";
    // A failed call leaves no parent behind either.
    EXPECT_EQ(EntryAt(dir / "a"), Entry::None);
    EXPECT_FALSE(platform::CreateFolder(""));
}

TEST_F(FileCommandsTest, RemoveFileDeletesOneFileOnly)
{
    EXPECT_TRUE(platform::RemoveFile(dir / "file.txt"));
    EXPECT_EQ(EntryAt(dir / "file.txt"), Entry::None);
    EXPECT_FALSE(platform::RemoveFile(dir / "file.txt")) << "already gone";
    // A folder is not a file to this command: the call gives false, and the folder stays.
    EXPECT_FALSE(platform::RemoveFile(dir / "folder"));
    EXPECT_EQ(EntryAt(dir / "folder"), Entry::Folder);
}

// Links planted as Unix links, as Wine serves them (support/UnixLinks.h).
TEST_F(FileCommandsTest, RemoveFileRemovesALinkItselfAndNotWhatItLeadsTo)
{
    dir.MakeFile("secret.txt", "kept");
    const qtest::PlantedLink link(dir / "link.txt", dir / "secret.txt");
    ASSERT_TRUE(link.Planted());

    EXPECT_TRUE(platform::RemoveFile(dir / "link.txt"));

    EXPECT_FALSE(link.Stands());
    EXPECT_EQ(qtest::FileBytes(dir / "secret.txt"), "kept");
    // The listing shows the link gone and nothing else added or removed.
    EXPECT_EQ(qtest::EntriesOf(dir.Path()), qtest::Sorted({"file.txt", "folder", "secret.txt", "软件", "淺"}));
}

// What stands at the path is replaced by a whole new file, never written through: a
// link, a read-only or hidden file. (Under Wine the root user that runs the tests may
// replace a read-only file anyway; Windows refuses, and the attribute is cleared first.)
TEST_F(FileCommandsTest, WriteBytesToFileReplacesWhatStandsAtThePath)
{
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    dir.MakeFile("secret.txt", "kept");
    dir.MakeFile("protected.zip", "old");
    // Both attributes are set so that the check below can see that the replacement file carries
    // neither.
    SetFileAttributesA((dir / "protected.zip").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const qtest::PlantedLink link(dir / "link.zip", dir / "secret.txt");
    ASSERT_TRUE(link.Planted());

    for (const char* name : {"link.zip", "protected.zip"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(platform::WriteBytesToFile(dir / name, platform::ByteBlock(bytes)));
        EXPECT_EQ(qtest::FileBytes(dir / name), "\x01\x02\x03");
        EXPECT_EQ(GetFileAttributesA((dir / name).c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
    }
    // The path now holds a plain file, not a link, and the file the link led to keeps its bytes.
    EXPECT_FALSE(link.Stands());
    EXPECT_EQ(qtest::FileBytes(dir / "secret.txt"), "kept");
    EXPECT_EQ(qtest::EntriesOf(dir.Path()),
              qtest::Sorted({"file.txt", "folder", "link.zip", "protected.zip", "secret.txt", "软件", "淺"}))
        << "no temporary file";
}

TEST_F(FileCommandsTest, WriteBytesToFileWritesExactlyTheBlock)
{
    // A zero byte, 0xFF and CR LF show that the block is written raw, neither cut at the zero nor
    // turned into text line ends: all eight bytes come back.
    const std::vector<std::uint8_t> bytes{'P', 'K', 3, 4, 0, 0xFF, '\r', '\n'};
    const platform::ByteBlock block(bytes);

    EXPECT_TRUE(platform::WriteBytesToFile(dir / "软件\\a.zip", block));
    EXPECT_EQ(qtest::FileBytes(dir / "软件\\a.zip"), std::string(bytes.begin(), bytes.end()));

    dir.MakeFile("long.bin", std::string(100, 'z'));
    // The file holds 100 bytes before and 8 after, so nothing of the old tail remains.
    EXPECT_TRUE(platform::WriteBytesToFile(dir / "long.bin", block)) << "an existing file is truncated";
    EXPECT_EQ(qtest::FileBytes(dir / "long.bin"), std::string(bytes.begin(), bytes.end()));

    // An empty block still leaves a file, of zero bytes.
    EXPECT_TRUE(platform::WriteBytesToFile(dir / "empty.bin", platform::ByteBlock{}));
    EXPECT_EQ(EntryAt(dir / "empty.bin"), Entry::File);
    EXPECT_EQ(qtest::FileBytes(dir / "empty.bin"), "");
}

TEST_F(FileCommandsTest, WriteBytesToFileFailsWhereNoFileCanBeWritten)
{
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    const platform::ByteBlock block(bytes);
    // An empty path, a missing parent and a folder's name each give false.
    EXPECT_FALSE(platform::WriteBytesToFile("", block));
    EXPECT_FALSE(platform::WriteBytesToFile(dir / "missing\\a.zip", block));
    EXPECT_FALSE(platform::WriteBytesToFile(dir / "folder", block));
}

// A file that another handle holds open cannot be replaced (Windows and Wine refuse to
// rename over it), even when that handle lets others write: it stays as it was, and a
// read-only one keeps its attribute, which is cleared only for the attempt.
TEST_F(FileCommandsTest, WriteBytesToFileLeavesAFileItCannotReplaceAsItWas)
{
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_READONLY}}) {
        SCOPED_TRACE(attributes);
        dir.MakeFile("open.bin", "old");
        SetFileAttributesA((dir / "open.bin").c_str(), attributes);
        // Every sharing flag is given, the widest that a holder can grant.
        const HANDLE reader = CreateFileA((dir / "open.bin").c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        const std::vector<std::uint8_t> bytes{1, 2, 3};

        EXPECT_FALSE(platform::WriteBytesToFile(dir / "open.bin", platform::ByteBlock(bytes)));
        // The handle is closed before the checks, so FileBytes and the listing see the file as the
        // failed call left it.
        CloseHandle(reader);

        EXPECT_EQ(qtest::FileBytes(dir / "open.bin"), "old");
        // The first pass expects no read-only bit, and the second expects it back.
        EXPECT_EQ(GetFileAttributesA((dir / "open.bin").c_str()) & FILE_ATTRIBUTE_READONLY, attributes & FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(qtest::EntriesOf(dir.Path()), qtest::Sorted({"file.txt", "folder", "open.bin", "软件", "淺"}))
            << "no temporary file";
        // The file is cleared and deleted so that the next pass makes it anew with its own
        // attributes.
        SetFileAttributesA((dir / "open.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((dir / "open.bin").c_str());
    }
}

} // namespace
