// Start-up benchmark (not a test): the time from starting a program to its window
// shown and painted, against an empty Win32 window program started the same way.
//   StartupBenchmark.exe <program.exe> <empty.exe> [rounds]
// The two are started in turn; each time counts until a visible top-level window of
// the new process exists and the process waits idle for input (its first paint done).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD process;
    bool found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && IsWindowVisible(window)) {
        search.found = true;
        return FALSE;
    }
    return TRUE;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds until the program's window is shown, or a negative number on failure.
double TimeToWindow(const std::string& program)
{
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start, shown;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    Search search{process.dwProcessId, false};
    const ULONGLONG limit = GetTickCount64() + 20000;
    while (!search.found && GetTickCount64() < limit) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(1);
    }
    WaitForInputIdle(process.hProcess, 5000);
    QueryPerformanceCounter(&shown);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return search.found ? Seconds(start, shown) * 1000 : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: StartupBenchmark.exe <program.exe> <empty.exe> [rounds]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    // One start of each first, not counted: files come into the cache.
    TimeToWindow(argv[1]);
    TimeToWindow(argv[2]);
    std::vector<double> program, empty;
    for (int i = 0; i < rounds; ++i) {
        program.push_back(TimeToWindow(argv[1]));
        empty.push_back(TimeToWindow(argv[2]));
        if (program.back() < 0 || empty.back() < 0) {
            std::fprintf(stderr, "a program showed no window\n");
            return 1;
        }
    }
    const double p = Median(program), e = Median(empty);
    std::printf("program  %8.1f ms (median of %d)\n", p, rounds);
    std::printf("empty    %8.1f ms (median of %d)\n", e, rounds);
    std::printf("ratio    %8.2f\n", p / e);
    return 0;
}
