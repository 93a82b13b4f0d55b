// The built setup program starts as a user starts it, shows its window, and
// ends with exit code 0 when that window is closed.
#include "support/BuiltPrograms.h"
#include "support/RunningProgram.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SetupStartsTest, ShowsItsWindowAndEndsWithCodeZeroWhenClosed)
{
    const qtest::RunningProgram setup = qtest::RunningProgram::Start(qtest::BuiltProgramPath("QelvoSetup.exe"));
    ASSERT_TRUE(setup.Started()) << setup.Failure();

    const HWND window = setup.WaitForWindow([](HWND) { return true; }, 30000);
    ASSERT_NE(window, nullptr) << "no visible window; exit code " << setup.WaitForExit(0).value_or(STILL_ACTIVE);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(setup.WaitForExit(10000), 0u) << "still running after WM_CLOSE, or not ended well";
}

} // namespace
