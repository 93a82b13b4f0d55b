// Start-up benchmark (not a test): the time from starting a program to its window
// shown and painted, and its memory then, against an empty Win32 window program
// started the same way.
//   StartupBenchmark.exe <program.exe> <empty.exe> [rounds]
// The two are started in turn. Each start counts until a visible top-level window of
// the new process exists (shown) and until the process waits idle for input (its
// first paint done); the peak working set is read at that point.
#include <windows.h>
#include <psapi.h>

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

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Start {
    double shown = -1;   // ms until a window is visible
    double painted = -1; // ms until the process is idle after its first paint
    double peakMiB = 0;
};

Start TimeStart(const std::string& program)
{
    Start result;
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start, shown, painted;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return result;
    Search search{process.dwProcessId, false};
    const ULONGLONG limit = GetTickCount64() + 20000;
    while (!search.found && GetTickCount64() < limit) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(1);
    }
    QueryPerformanceCounter(&shown);
    WaitForInputIdle(process.hProcess, 5000);
    QueryPerformanceCounter(&painted);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        result.peakMiB = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (search.found) {
        result.shown = Milliseconds(start, shown);
        result.painted = Milliseconds(start, painted);
    }
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    std::vector<double> shown, painted, peak;
    void Add(const Start& start)
    {
        shown.push_back(start.shown);
        painted.push_back(start.painted);
        peak.push_back(start.peakMiB);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: StartupBenchmark.exe <program.exe> <empty.exe> [rounds]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    // One start of each first, not counted: files come into the cache.
    TimeStart(argv[1]);
    TimeStart(argv[2]);
    Figures program, empty;
    for (int i = 0; i < rounds; ++i) {
        const Start p = TimeStart(argv[1]), e = TimeStart(argv[2]);
        if (p.painted < 0 || e.painted < 0) {
            std::fprintf(stderr, "a program showed no window\n");
            return 1;
        }
        program.Add(p);
        empty.Add(e);
    }
    const double ps = Median(program.shown), es = Median(empty.shown);
    const double pp = Median(program.painted), ep = Median(empty.painted);
    const double pm = Median(program.peak), em = Median(empty.peak);
    std::printf("start-up (median of %d)        program    empty   ratio\n", rounds);
    std::printf("  window shown               %8.1f %8.1f ms %5.2f\n", ps, es, ps / es);
    std::printf("  shown to painted           %8.1f %8.1f ms\n", pp - ps, ep - es);
    std::printf("  first frame painted        %8.1f %8.1f ms %5.2f\n", pp, ep, pp / ep);
    std::printf("  peak memory                %8.1f %8.1f MiB %4.2f\n", pm, em, pm / em);
    return 0;
}
