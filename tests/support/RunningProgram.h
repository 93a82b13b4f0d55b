#pragma once
// A program that a test started or found running, owned like any handle: when the
// owner goes, pass or fail, the program is ended (by force if it still runs), so that
// nothing a test started is left running for the next one. A program left running from
// a folder would keep its files there from being removed.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qtest {

// The last lines of this test's own output file, which also takes Wine's messages about
// the processes it starts (run-test.sh names it in QELVO_TEST_LOG); empty when there is
// none.
inline std::string TestLogTail(std::size_t bytes = 1500)
{
    const char* log = std::getenv("QELVO_TEST_LOG");
    if (!log || !*log)
        return {};
    const HANDLE file = CreateFileA(log, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const std::unique_ptr<void, decltype(&CloseHandle)> owner(file, &CloseHandle);
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    LARGE_INTEGER from{};
    from.QuadPart = size.QuadPart > static_cast<LONGLONG>(bytes) ? size.QuadPart - static_cast<LONGLONG>(bytes) : 0;
    SetFilePointerEx(file, from, nullptr, FILE_BEGIN);
    std::string tail(bytes, '\0');
    DWORD read = 0;
    ReadFile(file, tail.data(), static_cast<DWORD>(bytes), &read, nullptr);
    tail.resize(read);
    if (from.QuadPart > 0 && tail.find('\n') != std::string::npos)
        tail.erase(0, tail.find('\n') + 1); // from the first whole line
    return tail;
}

// Why a program could not be started: the system's error and what Wine said meanwhile.
inline std::string StartFailure(const std::string& program, DWORD error)
{
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    std::string failure = program + " did not start: error " + std::to_string(error) + " " + reason;
    if (const std::string tail = TestLogTail(); !tail.empty())
        failure += "\nthe test's output so far ends:\n" + tail;
    return failure;
}

class RunningProgram {
public:
    RunningProgram() = default;
    // Takes over a process handle (with at least SYNCHRONIZE and PROCESS_TERMINATE).
    explicit RunningProgram(HANDLE process) : process_(process) {}
    ~RunningProgram() { End(); }
    RunningProgram(RunningProgram&& other) noexcept
        : process_(std::exchange(other.process_, nullptr)), thread_(std::exchange(other.thread_, 0)),
          failure_(std::move(other.failure_))
    {
    }
    RunningProgram& operator=(RunningProgram&& other) noexcept
    {
        if (this != &other) {
            End();
            process_ = std::exchange(other.process_, nullptr);
            thread_ = std::exchange(other.thread_, 0);
            failure_ = std::move(other.failure_);
        }
        return *this;
    }

    // Starts `program` (a full path) with the command line `"program" arguments`, in
    // `workingFolder` or, if empty, in this process's current folder.
    static RunningProgram Start(const std::string& program, const std::string& arguments = {},
                                const std::string& workingFolder = {})
    {
        if (program.empty()) {
            RunningProgram none;
            none.failure_ = "no program to start (QELVO_BIN_DIR is not set: run the test through CTest)";
            return none;
        }
        return Launch(program.c_str(), "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments),
                      workingFolder);
    }
    // Runs a command line as the system runs a stored one: the program is whatever it
    // names first.
    static RunningProgram StartCommandLine(const std::string& commandLine) { return Launch(nullptr, commandLine, {}); }

    // The program whose visible top-level window bears `title`, once there is one; an
    // empty owner after `timeoutMs`.
    static RunningProgram WithWindow(const char* title, DWORD timeoutMs = 20000)
    {
        const ULONGLONG limit = GetTickCount64() + timeoutMs;
        for (;;) {
            const HWND window = FindWindowA(nullptr, title);
            DWORD id = 0;
            if (window && IsWindowVisible(window) && GetWindowThreadProcessId(window, &id)) {
                if (const HANDLE process = OpenProcess(kAccess, FALSE, id))
                    return RunningProgram(process);
            }
            if (GetTickCount64() >= limit) {
                RunningProgram none;
                none.failure_ = std::string("no window \"") + title + "\" appeared";
                return none;
            }
            Sleep(20);
        }
    }

    bool Started() const { return process_ != nullptr; }
    // Why there is no program: the start's error and Wine's messages, or what was not found.
    const std::string& Failure() const { return failure_; }
    HANDLE Handle() const { return process_; }
    DWORD Id() const { return process_ ? GetProcessId(process_) : 0; }
    // The thread that Start began the program with (its GUI thread); 0 otherwise.
    DWORD MainThread() const { return thread_; }

    bool Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    // The exit code once the program has ended within the time; nothing otherwise.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs) const
    {
        if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_, &code);
        return code;
    }
    // The program's visible top-level windows.
    std::vector<HWND> VisibleWindows() const
    {
        WindowSearch search{Id(), {}};
        EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The first of its visible top-level windows for which `wanted` holds, once there is
    // one; null when the time is up or the program has ended first.
    HWND WaitForWindow(const std::function<bool(HWND)>& wanted, DWORD timeoutMs) const
    {
        const ULONGLONG limit = GetTickCount64() + timeoutMs;
        for (;;) {
            for (HWND window : VisibleWindows())
                if (wanted(window))
                    return window;
            if (!Running() || GetTickCount64() >= limit)
                return nullptr;
            Sleep(10);
        }
    }
    // The program file it runs from.
    std::string ProgramFile() const
    {
        char path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (!process_ || !QueryFullProcessImageNameA(process_, 0, path, &size))
            return "<unknown>";
        return path;
    }
    // Ends the program now, by force if it still runs, and lets go of it.
    void End()
    {
        if (!process_)
            return;
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, kEndedByTest);
            WaitForSingleObject(process_, 10000);
        }
        CloseHandle(process_);
        process_ = nullptr;
        thread_ = 0;
    }

    static constexpr DWORD kAccess = SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION;
    static constexpr UINT kEndedByTest = 99;

private:
    struct WindowSearch {
        DWORD id;
        std::vector<HWND> found;
    };
    static BOOL CALLBACK CollectVisible(HWND window, LPARAM param)
    {
        auto& search = *reinterpret_cast<WindowSearch*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search.id && IsWindowVisible(window))
            search.found.push_back(window);
        return TRUE;
    }

    static RunningProgram Launch(const char* program, std::string commandLine, const std::string& workingFolder)
    {
        RunningProgram started;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process)) {
            started.failure_ = StartFailure(commandLine, GetLastError());
            return started;
        }
        CloseHandle(process.hThread);
        started.process_ = process.hProcess;
        started.thread_ = process.dwThreadId;
        return started;
    }

    HANDLE process_ = nullptr;
    DWORD thread_ = 0;
    std::string failure_;
};

// Ends every program running from a file below `folder` (without a trailing backslash):
// whatever a test started there, directly or through the program under test.
inline void EndProgramsUnder(const std::string& folder)
{
    const std::string prefix = folder + "\\";
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    const std::unique_ptr<void, decltype(&CloseHandle)> owner(snapshot, &CloseHandle);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        const HANDLE process = OpenProcess(RunningProgram::kAccess, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        char file[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        const bool below = QueryFullProcessImageNameA(process, 0, file, &size) && size > prefix.size() &&
                           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, file, static_cast<int>(prefix.size()),
                                          prefix.c_str(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
        if (below)
            RunningProgram{process}.End();
        else
            CloseHandle(process);
    }
}

} // namespace qtest
