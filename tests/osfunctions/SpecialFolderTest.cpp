// GBK at run time: 運 is DF 5C, its second byte a backslash.
#include "platform/osfunctions/OsFunctions.h"

#include "files/ScratchFolder.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

// The current user's desktop lies in `folder`, for this process only: its view of
// HKEY_CURRENT_USER is a key of the test's own naming that desktop (as the shell reads
// it from User Shell Folders), so that tests running beside it keep the real one.
class DesktopIn {
public:
    explicit DesktopIn(const std::string& folder)
    {
        const std::string own = "Software\\QelvoTests\\Desktop" + std::to_string(GetCurrentProcessId());
        path_ = own;
        RegCreateKeyExA(HKEY_CURRENT_USER, own.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        RegSetKeyValueA(key_, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", "Desktop",
                        REG_SZ, folder.c_str(), static_cast<DWORD>(folder.size() + 1));
        overridden_ = RegOverridePredefKey(HKEY_CURRENT_USER, key_) == ERROR_SUCCESS;
    }
    ~DesktopIn()
    {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
    }
    DesktopIn(const DesktopIn&) = delete;
    DesktopIn& operator=(const DesktopIn&) = delete;

    bool Overridden() const { return overridden_; }

private:
    std::string path_;
    HKEY key_ = nullptr;
    bool overridden_ = false;
};

TEST(GetSpecialFolder, DesktopEndsInOneBackslashAndExists)
{
    const std::string desktop = platform::GetSpecialFolder(platform::kDesktopFolder).str();
    ASSERT_GE(desktop.size(), 4u) << desktop;
    EXPECT_EQ(desktop.back(), '\\');
    EXPECT_NE(desktop[desktop.size() - 2], '\\') << desktop;
    const DWORD attributes = GetFileAttributesA(desktop.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << desktop;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(GetSpecialFolder, ADesktopEndingInACharacterWhoseSecondByteIsABackslashGetsItsSeparator)
{
    const qtest::ScratchFolder scratch("desktop");
    for (const char* name : {"桌面", "桌面運"}) {
        SCOPED_TRACE(name);
        const std::string folder = scratch / name;
        scratch.MakeFolder(name);
        const DesktopIn desktop(folder);
        ASSERT_TRUE(desktop.Overridden());
        EXPECT_EQ(platform::GetSpecialFolder(platform::kDesktopFolder).str(), folder + "\\");
    }
    ASSERT_EQ(std::string("運").back(), '\\') << "the case above shows nothing unless 運 ends in 5C";
}

TEST(GetSpecialFolder, AFolderTheShellCannotTellIsAbsent)
{
    // A number that names no folder: the result must not be a lone backslash.
    EXPECT_TRUE(platform::GetSpecialFolder(0xFF).empty());
}

} // namespace
