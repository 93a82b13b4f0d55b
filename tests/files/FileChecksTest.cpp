// The checks made before files are written, against Wine's real file system under
// C:\qtest\checks: they tell, and change nothing.
// GBK at run time: 软 C8ED.
#include "platform/files/FileChecks.h"

#include "files/ScratchFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using platform::FileReplaceCheck;

class FileChecksTest : public testing::Test {
protected:
    FileChecksTest()
    {
        dir.MakeFolder("folder");
        dir.MakeFile("file.txt", "bytes");
        dir.MakeFile("readonly.txt", "kept");
        SetFileAttributesA((dir / "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ~FileChecksTest() override { SetFileAttributesA((dir / "readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL); }

    qtest::ScratchFolder dir{"checks"};
};

std::shared_ptr<void> Open(const std::string& path, DWORD access, DWORD sharing)
{
    const HANDLE file = CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : std::shared_ptr<void>(file, CloseHandle);
}

std::string Bytes(const std::string& path)
{
    const auto file = Open(path, GENERIC_READ, FILE_SHARE_READ);
    char bytes[64] = {};
    DWORD read = 0;
    if (file)
        ReadFile(file.get(), bytes, sizeof bytes, &read, nullptr);
    return std::string(bytes, read);
}

TEST_F(FileChecksTest, IsFolderTakesFoldersAndDriveRootsOnly)
{
    EXPECT_TRUE(platform::IsFolder(dir / "folder"));
    EXPECT_TRUE(platform::IsFolder("C:\\"));
    EXPECT_FALSE(platform::IsFolder(dir / "file.txt"));
    EXPECT_FALSE(platform::IsFolder(dir / "missing"));
    EXPECT_FALSE(platform::IsFolder(dir / "fold*"));
    EXPECT_FALSE(platform::IsFolder(""));
}

TEST_F(FileChecksTest, FreeDiskSpaceOfAFolderOrNone)
{
    EXPECT_GT(platform::FreeDiskSpace(dir.Path()), 0);
    EXPECT_GT(platform::FreeDiskSpace("C:\\"), 0);
    EXPECT_EQ(platform::FreeDiskSpace(dir / "missing\\deeper"), -1);
    EXPECT_EQ(platform::FreeDiskSpace(""), -1);
}

// Windows refuses to open a read-only file for writing, so the check looks again with a
// reader's open to tell whether it is in use. Wine run as root, as the test session is,
// opens it for writing anyway, and the read-only rows pass without that second look;
// FilesAsUserTest runs these cases again as an unprivileged user (QELVO_AS_USER set),
// where Wine refuses as Windows does and the rows show it.
TEST_F(FileChecksTest, AFileInUseIsFoundAndNothingChanges)
{
    if (std::getenv("QELVO_AS_USER")) {
        ASSERT_FALSE(Open(dir / "readonly.txt", GENERIC_WRITE, 0)) << "a read-only file opened for writing";
    }

    const struct {
        const char* name;
        std::string path;
        DWORD heldWith; // sharing of another open handle; -1: none open
        FileReplaceCheck expected;
    } cases[] = {
        {"missing", dir / "missing.txt", DWORD(-1), FileReplaceCheck::kReplaceable},
        {"a file no one holds", dir / "file.txt", DWORD(-1), FileReplaceCheck::kReplaceable},
        {"a read-only file", dir / "readonly.txt", DWORD(-1), FileReplaceCheck::kReplaceable},
        {"held with no sharing", dir / "file.txt", 0, FileReplaceCheck::kInUse},
        {"held by a reader that shares", dir / "file.txt", FILE_SHARE_READ | FILE_SHARE_WRITE,
         FileReplaceCheck::kInUse},
        {"a read-only file held open", dir / "readonly.txt", FILE_SHARE_READ, FileReplaceCheck::kInUse},
        {"a folder", dir / "folder", DWORD(-1), FileReplaceCheck::kNotWritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Bytes(c.path);
        {
            const auto held = c.heldWith == DWORD(-1) ? nullptr : Open(c.path, GENERIC_READ, c.heldWith);
            ASSERT_TRUE(c.heldWith == DWORD(-1) || held) << "could not hold the file open";
            EXPECT_EQ(platform::CheckFileReplaceable(c.path), c.expected);
        }
        EXPECT_EQ(Bytes(c.path), before);
    }
    EXPECT_EQ(GetFileAttributesA((dir / "missing.txt").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing is created";
    EXPECT_TRUE(GetFileAttributesA((dir / "readonly.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
}

} // namespace
