// Start-up benchmark (not a test): a Linux program on the X display where Wine shows
// its windows. It times Windows programs from their start to their window's final
// first frame as the screen shows it, and reads their memory then:
//   startup-timer <launcher> <rounds> <setup.exe> <twin.exe> <empty.exe>
// <launcher> starts one Windows program under Wine ("$QELVO_WINE"). The three show a
// 510 x 330 window at the same place: where the setup window first shows, centred
// for its template height of 397.
//
// Each start is timed on the screen itself: from the moment the process is created,
// the window's rectangle is read back every few milliseconds (MIT-SHM, so reading
// costs the X server a copy), and the start ends at the first reading that showed the
// settled image, the one that then stays unchanged for a second. The first change of
// any pixel there is printed beside it. A program is started only once the previous
// one is gone, the rectangle shows the bare screen again and a further 300 ms have
// passed, so that no teardown overlaps the next start. One uncounted start of each
// comes first (files into the cache; Wine's first COM start-up in a fresh prefix
// waits about 10 s). The rounds are interleaved, each in another order; medians and
// quartiles are printed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 510;
constexpr int kHeight = 330;
constexpr int kTemplateHeight = 397;

constexpr double kPollMs = 2;        // between readings: the X server also serves the program
constexpr double kSettledMs = 1000;  // unchanged this long: the start is over
constexpr double kClearPauseMs = 300;
constexpr double kGiveUpMs = 60000;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_RAW, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void SleepMs(double ms)
{
    const auto ns = static_cast<long long>(ms * 1e6);
    const timespec pause{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    nanosleep(&pause, nullptr);
}

// The screen's pixels in the window's rectangle, read through a shared-memory image.
class ScreenRect {
public:
    bool Open()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_ || !XShmQueryExtension(display_))
            return false;
        const int screen = DefaultScreen(display_);
        root_ = RootWindow(display_, screen);
        left_ = (DisplayWidth(display_, screen) - kWidth) / 2;
        top_ = (DisplayHeight(display_, screen) - kTemplateHeight) / 2;
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &segment_, kWidth, kHeight);
        if (!image_)
            return false;
        segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * kHeight, IPC_CREAT | 0600);
        if (segment_.shmid < 0)
            return false;
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        const bool attached = XShmAttach(display_, &segment_);
        // The pointer rests in a corner, away from the windows: a window that shows
        // under it would otherwise also answer its moves.
        XWarpPointer(display_, None, root_, 0, 0, 0, 0, 0, 0);
        XSync(display_, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr); // freed once both sides let go
        return attached;
    }

    // A fingerprint of what the rectangle shows now.
    std::uint64_t Read()
    {
        XShmGetImage(display_, root_, image_, left_, top_, AllPlanes);
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a over 32-bit pixels, colour bits only
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image_->data + y * image_->bytes_per_line);
            for (int x = 0; x < kWidth; ++x)
                hash = (hash ^ (row[x] & 0x00FFFFFFu)) * 1099511628211ull;
        }
        return hash;
    }

    // Whether a shown top-level window covers the rectangle exactly.
    bool WindowCoversRect()
    {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            found = XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable && attributes.x == left_ && attributes.y == top_ &&
                    attributes.width == kWidth && attributes.height == kHeight;
        }
        if (children)
            XFree(children);
        return found;
    }

    int Left() const { return left_; }
    int Top() const { return top_; }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    int left_ = 0;
    int top_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

struct Start {
    bool ok = false;
    double firstPixels = 0; // ms until anything in the rectangle changed
    double finalFrame = 0;  // ms until the rectangle showed its settled image
    double privateMiB = 0;  // anonymous resident memory (RssAnon)
    double peakMiB = 0;     // peak resident memory (VmHWM)
    bool placed = false;
};

// RssAnon and VmHWM of a process, in MiB.
void ReadMemory(pid_t pid, Start& start)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    double kib = 0;
    while (status >> key) {
        if (key == "RssAnon:" && status >> kib)
            start.privateMiB = kib / 1024.0;
        else if (key == "VmHWM:" && status >> kib)
            start.peakMiB = kib / 1024.0;
    }
}

pid_t Launch(const char* launcher, const std::string& program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(2, 1); // Wine's messages go with ours to the log, not into the figures
        execl(launcher, launcher, program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool WaitForBareScreen(ScreenRect& screen, std::uint64_t bare)
{
    const double limit = NowMs() + 20000;
    while (screen.Read() != bare) {
        if (NowMs() > limit)
            return false;
        SleepMs(5);
    }
    SleepMs(kClearPauseMs);
    return screen.Read() == bare;
}

Start TimeStart(const char* launcher, const std::string& program, ScreenRect& screen, std::uint64_t bare)
{
    Start result;
    if (!WaitForBareScreen(screen, bare)) {
        std::fprintf(stderr, "startup-timer: the screen did not clear before %s\n", program.c_str());
        return result;
    }
    const double start = NowMs();
    const pid_t pid = Launch(launcher, program);
    if (pid < 0) {
        std::perror("startup-timer: fork");
        return result;
    }

    std::uint64_t last = bare;
    double firstChange = -1, lastChange = -1;
    bool settled = false, ended = false;
    while (!settled && !ended && NowMs() - start < kGiveUpMs) {
        const double at = NowMs();
        const std::uint64_t now = screen.Read();
        if (now != last) {
            last = now;
            lastChange = at;
            if (firstChange < 0)
                firstChange = at;
        }
        settled = lastChange >= 0 && last != bare && NowMs() - lastChange >= kSettledMs;
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        SleepMs(kPollMs);
    }
    if (settled && !ended) {
        ReadMemory(pid, result);
        result.placed = screen.WindowCoversRect();
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (!settled || ended) {
        std::fprintf(stderr, "startup-timer: %s %s\n", program.c_str(),
                     ended ? "ended before its window settled" : "showed no settled window");
        return result;
    }
    result.ok = true;
    result.firstPixels = firstChange - start;
    result.finalFrame = lastChange - start;
    // The raw monotonic clock is the one Wine's performance counter reads: a program's
    // own timestamps can be laid beside these.
    std::fprintf(stderr, "startup-timer: %s started at %.3f ms (raw monotonic clock): first pixels %+.1f ms, final "
                         "first frame %+.1f ms\n", program.c_str(), start, result.firstPixels, result.finalFrame);
    return result;
}

struct Summary {
    double q1, median, q3;
};

Summary Quartiles(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    auto at = [&](double fraction) {
        const double position = fraction * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(position);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
    };
    return {at(0.25), at(0.5), at(0.75)};
}

enum Program { kSetup, kTwin, kEmpty, kPrograms };
const char* const kNames[kPrograms] = {"setup", "must-do twin", "empty window"};

struct Figures {
    std::vector<double> firstPixels, finalFrame, privateMiB, peakMiB;
    void Add(const Start& start)
    {
        firstPixels.push_back(start.firstPixels);
        finalFrame.push_back(start.finalFrame);
        privateMiB.push_back(start.privateMiB);
        peakMiB.push_back(start.peakMiB);
    }
};

void PrintRow(const char* label, const Figures (&figures)[kPrograms], std::vector<double> Figures::*member,
              const char* unit)
{
    std::printf("  %-18s", label);
    for (const Figures& f : figures) {
        const Summary s = Quartiles(f.*member);
        std::printf(" %7.1f [%6.1f-%6.1f]", s.median, s.q1, s.q3);
    }
    std::printf(" %s\n", unit);
}

// The ratio of the medians, and the median and quartiles of the ratios round by round.
void PrintRatio(const char* label, const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> paired;
    for (std::size_t i = 0; i < a.size(); ++i)
        paired.push_back(a[i] / b[i]);
    const Summary p = Quartiles(paired);
    std::printf("  %-32s %5.2f   (round by round %4.2f [%4.2f-%4.2f])\n", label,
                Quartiles(a).median / Quartiles(b).median, p.median, p.q1, p.q3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: startup-timer <launcher> <rounds> <setup.exe> <twin.exe> <empty.exe>\n");
        return 2;
    }
    const char* launcher = argv[1];
    const int rounds = std::max(1, std::atoi(argv[2]));
    const std::string programs[kPrograms] = {argv[3], argv[4], argv[5]};

    ScreenRect screen;
    if (!screen.Open()) {
        std::fprintf(stderr, "startup-timer: no X display with shared-memory images ($DISPLAY)\n");
        return 1;
    }
    const std::uint64_t bare = screen.Read();

    for (const std::string& program : programs)
        if (!TimeStart(launcher, program, screen, bare).ok)
            return 1;

    Figures figures[kPrograms];
    bool misplaced = false;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < kPrograms; ++i) {
            const int which = (round + i) % kPrograms; // each round in another order
            const Start start = TimeStart(launcher, programs[which], screen, bare);
            if (!start.ok)
                return 1;
            misplaced = misplaced || !start.placed;
            figures[which].Add(start);
        }
    }

    std::printf("start-up to the final first frame on the screen, %d interleaved rounds: median [quartiles]\n",
                rounds);
    std::printf("  %-18s %-24s %-24s %-24s\n", "", kNames[kSetup], kNames[kTwin], kNames[kEmpty]);
    PrintRow("first pixels", figures, &Figures::firstPixels, "ms");
    PrintRow("final first frame", figures, &Figures::finalFrame, "ms");
    PrintRow("private memory", figures, &Figures::privateMiB, "MiB");
    PrintRow("peak memory", figures, &Figures::peakMiB, "MiB");
    std::printf("ratios of the medians\n");
    PrintRatio("final first frame, setup/twin", figures[kSetup].finalFrame, figures[kTwin].finalFrame);
    PrintRatio("final first frame, setup/empty", figures[kSetup].finalFrame, figures[kEmpty].finalFrame);
    PrintRatio("private memory, setup/empty", figures[kSetup].privateMiB, figures[kEmpty].privateMiB);
    PrintRatio("private memory, setup/twin", figures[kSetup].privateMiB, figures[kTwin].privateMiB);
    PrintRatio("peak memory, setup/empty", figures[kSetup].peakMiB, figures[kEmpty].peakMiB);
    if (misplaced)
        std::printf("note: a window did not cover %dx%d at %d,%d exactly\n", kWidth, kHeight, screen.Left(),
                    screen.Top());
    return 0;
}
