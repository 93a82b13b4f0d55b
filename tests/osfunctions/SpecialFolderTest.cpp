#include "platform/osfunctions/OsFunctions.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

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

TEST(GetSpecialFolder, AFolderTheShellCannotTellIsAbsent)
{
    // A number that names no folder: the result must not be a lone backslash.
    EXPECT_TRUE(platform::GetSpecialFolder(0xFF).empty());
}

} // namespace
