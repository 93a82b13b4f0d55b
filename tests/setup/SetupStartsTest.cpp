// The built setup program starts as a user starts it, shows its window, and
// ends with exit code 0 when that window is closed.
#include "support/BuiltPrograms.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A started program, ended by force should the test stop before it ends.
class StartedProgram {
public:
    explicit StartedProgram(const std::string& path)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" + path + "\"";
        started_ = CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &info_);
    }
    ~StartedProgram()
    {
        if (!started_)
            return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info_.hProcess, 99);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return started_; }
    bool WaitForEnd(DWORD milliseconds) const { return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0; }
    DWORD ExitCode() const
    {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // A visible top-level window of the program, once it has one.
    HWND WaitForVisibleWindow(DWORD milliseconds) const
    {
        for (DWORD waited = 0; waited < milliseconds; waited += 100) {
            if (HWND window = VisibleWindow())
                return window;
            if (WaitForEnd(100))
                return nullptr;
        }
        return nullptr;
    }

private:
    struct WindowSearch {
        DWORD processId;
        HWND found;
    };

    static BOOL CALLBACK CheckWindow(HWND window, LPARAM param)
    {
        auto& search = *reinterpret_cast<WindowSearch*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search.processId || !IsWindowVisible(window))
            return TRUE;
        search.found = window;
        return FALSE;
    }

    HWND VisibleWindow() const
    {
        WindowSearch search{info_.dwProcessId, nullptr};
        EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

TEST(SetupStartsTest, ShowsItsWindowAndEndsWithCodeZeroWhenClosed)
{
    const std::string path = qtest::BuiltProgramPath("QelvoSetup.exe");
    ASSERT_FALSE(path.empty()) << "QELVO_BIN_DIR is not set";
    const StartedProgram setup(path);
    ASSERT_TRUE(setup.Started()) << path << ": error " << GetLastError();

    const HWND window = setup.WaitForVisibleWindow(30000);
    ASSERT_NE(window, nullptr) << "no visible window; exit code " << setup.ExitCode();

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(setup.WaitForEnd(10000)) << "still running after WM_CLOSE";
    EXPECT_EQ(setup.ExitCode(), 0u);
}

} // namespace
