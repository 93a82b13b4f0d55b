// How a program on the runtime ends, seen from outside: exit codes, the end hook,
// the events on the way and the fatal error box. Each case starts RuntimeProbe.exe
// (built beside this test) with a scenario; see probe/RuntimeProbe.cpp.
#include "support/RunningProgram.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWait = 30000;
constexpr DWORD kFatalExitCode = 0xFFFFFFFF; // -1

std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\'));
}

std::string TempFolder()
{
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    std::string folder(path);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// One run of the probe, ended by force should the test stop before it ends.
class Probe {
public:
    explicit Probe(const std::string& scenario)
        : logPath_(TempFolder() + "\\runtime_probe_" + scenario + ".log"), process_(Start(scenario, logPath_))
    {
    }
    ~Probe()
    {
        process_.End();
        DeleteFileA(logPath_.c_str());
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool Started() const { return process_.Started(); }
    const std::string& StartFailure() const { return process_.Failure(); }

    // The exit code, or STILL_ACTIVE when the probe did not end in time.
    DWORD WaitForExit() const { return process_.WaitForExit(kWait).value_or(STILL_ACTIVE); }

    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::ifstream log(logPath_);
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    std::vector<HWND> VisibleWindows() const { return process_.VisibleWindows(); }

    // The runtime's error box: a dialog of the probe titled "错误".
    HWND WaitForErrorBox() const
    {
        return process_.WaitForWindow(
            [](HWND window) {
                char className[64] = {}, title[64] = {};
                GetClassNameA(window, className, sizeof className);
                GetWindowTextA(window, title, sizeof title);
                return std::string(className) == "#32770" && std::string(title) == "错误";
            },
            kWait);
    }

private:
    static qtest::RunningProgram Start(const std::string& scenario, const std::string& logPath)
    {
        DeleteFileA(logPath.c_str());
        // Started from another folder than its own, as from a shortcut or a prompt elsewhere.
        return qtest::RunningProgram::Start(OwnFolder() + "\\RuntimeProbe.exe", scenario + " \"" + logPath + "\"",
                                            TempFolder());
    }

    std::string logPath_;
    qtest::RunningProgram process_;
};

BOOL CALLBACK TakeStaticText(HWND child, LPARAM param)
{
    char className[32] = {}, buffer[1024] = {};
    GetClassNameA(child, className, sizeof className);
    GetWindowTextA(child, buffer, sizeof buffer);
    if (lstrcmpiA(className, "Static") == 0 && buffer[0])
        *reinterpret_cast<std::string*>(param) = buffer;
    return TRUE;
}

// The box's message: the text of its static control that has one (the icon's has none).
std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, TakeStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

std::string CreatedLine() { return "Created visible=0 cwd=" + OwnFolder(); }

TEST(ProgramEnd, LastWindowClosedEndsTheLoopWithCodeZeroAndCallsTheEndHookOnce)
{
    Probe probe("close");
    ASSERT_TRUE(probe.Started()) << probe.StartFailure();
    EXPECT_EQ(probe.WaitForExit(), 0u);
    // The current directory is the program's folder by the time the first handler runs;
    // events 0, 3, 4 come once each before the window is shown.
    EXPECT_EQ(probe.Log(), (std::vector<std::string>{CreatedLine(), "Moved", "Resized", "Loaded visible=1",
                                                     "CloseQuery", "Destroyed", "LoopReturned", "EndHook"}));
}

TEST(ProgramEnd, WhatAHandlerKeepsUpIsMadeOnceAndLetGoWhenTheLoopIsBack)
{
    Probe probe("keep");
    ASSERT_TRUE(probe.Started());
    EXPECT_EQ(probe.WaitForExit(), 0u);
    EXPECT_EQ(probe.Log(), (std::vector<std::string>{CreatedLine(), "Moved", "Resized", "Loaded visible=1", "Kept",
                                                     "CloseQuery", "Destroyed", "LetGo", "LoopReturned", "EndHook"}));
}

TEST(ProgramEnd, EndProgramFromAHandlerEndsAtOnceWithoutClosingEvents)
{
    Probe probe("end");
    ASSERT_TRUE(probe.Started()) << probe.StartFailure();
    EXPECT_EQ(probe.WaitForExit(), 0u);
    EXPECT_EQ(probe.Log(), (std::vector<std::string>{CreatedLine(), "Moved", "Resized", "Loaded visible=1",
                                                     "Pressed 4 5 0", "EndHook"}));
}

struct FatalCase {
    const char* scenario;
    const char* message;
    bool windowLoading; // no window of the program may have been shown
};

TEST(ProgramEnd, FatalErrorShowsTheBoxThenEndsWithMinusOneAndNoEndHook)
{
    ASSERT_NE(GetFileAttributesA((OwnFolder() + "\\qelvo_planted.dll").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the planted DLL must lie beside the probe, or its case proves nothing";
    const FatalCase cases[] = {
        {"missing-window", "载入启动窗口失败", true},
        {"unknown-type", "载入启动窗口失败", true},
        {"unreadable", "载入窗口模板数据段出错!", true},
        {"missing-function", "无法找到指定DLL库文件“shlwapi.dll”中的输出命令“NoSuchFunctionA”", false},
        {"missing-library", "无法找到指定DLL库文件“qelvo_absent.dll”中的输出命令“AnyFunction”", false},
        {"planted-library", "无法找到指定DLL库文件“qelvo_planted.dll”中的输出命令“PlantedFunction”", false},
        // The process-wide confinement undone: the runtime's own load still takes the
        // system folder only.
        {"planted-wide-search", "无法找到指定DLL库文件“qelvo_planted.dll”中的输出命令“PlantedFunction”", false},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        Probe probe(c.scenario);
        ASSERT_TRUE(probe.Started()) << probe.StartFailure();
        HWND box = probe.WaitForErrorBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(box), std::string("运行时出错!\r\n\r\n错误信息：") + c.message + "\r\n");
        if (c.windowLoading) {
            EXPECT_EQ(probe.VisibleWindows(), std::vector<HWND>{box});
        }
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(probe.WaitForExit(), kFatalExitCode);
        EXPECT_EQ(probe.Log(), std::vector<std::string>{}); // no end hook, nothing after the error
    }
}

TEST(DllSearch, ADllBesideTheProgramIsNotLoadedByBareName)
{
    // Whatever loads a DLL by bare name after the start (the delayed GDI+, system code)
    // searches the system folder only, whether or not the runtime's own load is confined.
    ASSERT_NE(GetFileAttributesA((OwnFolder() + "\\qelvo_planted.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    Probe probe("planted-bare-name");
    ASSERT_TRUE(probe.Started()) << probe.StartFailure();
    EXPECT_EQ(probe.WaitForExit(), 0u);
    EXPECT_EQ(probe.Log(), (std::vector<std::string>{"NotLoaded", "EndHook"}));
}

} // namespace
