// Install benchmark (not a test): where the time from the install click to "完成安装"
// goes, step by step.
//   InstallBenchmark.exe [rounds]
// It starts the runtime with the setup program's own start-up description and loads
// its main window (the real "created" handler runs), then installs into the folder
// that the window offers, `rounds` times (default 5) in two ways:
//   - split: the platform operations that the install button's handler calls, in its
//     order, with a timestamp between the steps;
//   - whole: the handler itself, called as a click calls it, timed as one.
// The split's total and the whole handler's time should agree; medians are printed,
// with the processor time the process spends during the progress animation and its
// peak memory.
#include "platform/files/FileCommands.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "platform/specialfunctions/DelayWithEvents.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/zip/ExtractZip.h"
#include "setup/FileTypeAssociation.h"
#include "setup/Handlers.h"
#include "setup/InstallFolder.h"
#include "setup/InstallPreflight.h"
#include "setup/InstallSteps.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"
#include "setup/ProgramResources.h"
#include "setup/ProgramStartup.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace platform::uikit;
using namespace setup;

constexpr int kAnimationSteps = 50;
constexpr int kAnimationPauseMs = 4;

double NowMs()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

double ProcessCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto units = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(units(kernel) + units(user)) / 10'000.0;
}

enum Step { kFolder, kArchiveWrite, kChecks, kExtraction, kBeforeAnimation, kAnimation, kShortcut, kAssociation,
            kUninstallEntry, kFinishing, kSteps };
const char* const kStepNames[kSteps] = {
    "folder preparation", "archive write", "checks before extracting", "extraction", "pending events",
    "animation", "shortcut", "association", "uninstall entry", "finished state, archive removal",
};

struct Round {
    double steps[kSteps] = {};
    double animationCpu = 0;
    double Total() const
    {
        double sum = 0;
        for (double step : steps)
            sum += step;
        return sum;
    }
};

// Marks the end of one step after another.
class StepClock {
public:
    explicit StepClock(Round& round) : round_(round), last_(NowMs()) {}
    void Done(Step step)
    {
        const double now = NowMs();
        round_.steps[step] = now - last_;
        last_ = now;
    }

private:
    Round& round_;
    double last_;
};

// The install button's handler, as the platform sees it, with timestamps.
Round InstallInSteps()
{
    Round round;
    StepClock clock(round);

    WriteProperty(进度条EX1, progressbar_ex::kVisible, 1);
    if (PrepareInstallFolder() == 0) {
        std::fprintf(stderr, "the folder could not be prepared\n");
        std::exit(1);
    }
    WriteProperty(主窗口, kHeight, 330);
    WriteProperty(按钮EX1, button_ex::kCaption, kInstallingCaption);
    WriteProperty(按钮EX1, button_ex::kDisabled, 1);
    HoldFolder();
    const Text folder = ReadProperty(编辑框EX1, editbox_ex::kContent).AsText();
    const Text archive = JoinTexts(folder, kArchiveFileName);
    clock.Done(kFolder);

    if (!WriteBytesToFile(archive, ByteBlock::FromResource(kProductArchive))) {
        std::fprintf(stderr, "the archive could not be written\n");
        std::exit(1);
    }
    clock.Done(kArchiveWrite);

    if (const Text problem = ProblemBeforeExtracting(archive, folder); !problem.empty()) {
        std::fprintf(stderr, "the checks before extracting failed\n");
        std::exit(1);
    }
    clock.Done(kChecks);

    if (zip::ExtractZip(ZIP压缩1, archive, folder) != zip::kExtracted) {
        std::fprintf(stderr, "the extraction failed\n");
        std::exit(1);
    }
    clock.Done(kExtraction);

    WriteProperty(进度条EX1, progressbar_ex::kMaximum, 100);
    ProcessEvents();
    clock.Done(kBeforeAnimation);

    const double cpuBefore = ProcessCpuMs();
    PlayProgressAnimation();
    round.animationCpu = ProcessCpuMs() - cpuBefore;
    clock.Done(kAnimation);

    CreateShortcut(JoinTexts(GetSpecialFolder(kDesktopFolder), kShortcutName), JoinTexts(folder, kMainProgramName));
    clock.Done(kShortcut);

    RegisterFileType(JoinTexts(folder, kMainProgramName), "jqz", JoinTexts(folder, kMainProgramName), 1);
    clock.Done(kAssociation);

    WriteUninstallEntry(folder);
    clock.Done(kUninstallEntry);

    ShowFinishedState(folder);
    RemoveFile(archive);
    ProcessEvents(); // the finished state painted
    clock.Done(kFinishing);
    return round;
}

// The window as it was before the click: the install caption and every control shown.
void ResetWindow()
{
    WriteProperty(按钮EX1, button_ex::kCaption, kInstallCaption);
    WriteProperty(按钮EX1, button_ex::kDisabled, 0);
    WriteProperty(编辑框EX1, editbox_ex::kDisabled, 0);
    WriteProperty(按钮EX2, button_ex::kDisabled, 0);
    WriteProperty(进度条EX1, progressbar_ex::kPosition, 0);
    WriteProperty(进度条EX1, progressbar_ex::kVisible, 0);
    WriteProperty(标签EX1, label_ex::kVisible, 1);
    WriteProperty(选择框EX1, choicebox_ex::kVisible, 1);
    WriteProperty(标签EX2, label_ex::kVisible, 1);
    WriteProperty(标签EX3, label_ex::kVisible, 1);
    WriteProperty(图片框EX1, picture_ex::kVisible, 1);
    ProcessEvents();
}

double WholeHandler()
{
    const double start = NowMs();
    OnInstallButtonClicked();
    ProcessEvents();
    const double took = NowMs() - start;
    if (CompareTexts(ReadProperty(按钮EX1, button_ex::kCaption).AsText(), kFinishedCaption) != 0) {
        std::fprintf(stderr, "the handler did not finish the installation\n");
        std::exit(1);
    }
    return took;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    StartRuntime(ProgramStartup());
    LoadFirstWindow(kMainWindow);
    ProcessEvents(); // shown and painted

    std::vector<Round> split;
    std::vector<double> whole;
    for (int i = 0; i < rounds; ++i) {
        ResetWindow();
        split.push_back(InstallInSteps());
        ResetWindow();
        whole.push_back(WholeHandler());
    }

    std::vector<double> totals, cpu;
    for (const Round& round : split) {
        totals.push_back(round.Total());
        cpu.push_back(round.animationCpu);
    }
    const Text folder = ReadProperty(编辑框EX1, editbox_ex::kContent).AsText();
    std::printf("click to finished, into %s (median of %d rounds)\n", folder.c_str(), rounds);
    std::printf("  the handler itself            %8.1f ms\n", Median(whole));
    std::printf("  its steps, one by one         %8.1f ms\n", Median(totals));
    for (int step = 0; step < kSteps; ++step) {
        std::vector<double> times;
        for (const Round& round : split)
            times.push_back(round.steps[step]);
        std::printf("    %-28s%8.1f ms\n", kStepNames[step], Median(times));
    }
    std::vector<double> animation;
    for (const Round& round : split)
        animation.push_back(round.steps[kAnimation]);
    const double planned = kAnimationSteps * kAnimationPauseMs;
    std::printf("  animation against %d x %d ms  %8.2fx\n", kAnimationSteps, kAnimationPauseMs,
                Median(animation) / planned);
    std::printf("  CPU time during the animation %8.1f ms (%.0f%% of it)\n", Median(cpu),
                100.0 * Median(cpu) / Median(animation));
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("  peak memory after %d installs %8.1f MiB\n", 2 * rounds,
                static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
    std::fflush(stdout);
    return 0;
}
