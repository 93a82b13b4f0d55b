#pragma once
// A person at the built setup program: starts QelvoSetup.exe as its own process, finds
// its windows, clicks at places of the main window's layout with real input (SendInput)
// and types into whatever has the keyboard focus. The setup program runs in another
// process, so every wait polls what can be seen from outside, with a time limit.
#include "support/RunningProgram.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qtest {

// A control's place in the main window (left, top, width, height). The window frame
// makes the whole window its client area, so window and client coordinates agree.
struct Place {
    int left, top, width, height;
    POINT Centre() const { return {left + width / 2, top + height / 2}; }
};

namespace layout {
inline constexpr int kWidth = 510;
inline constexpr int kPanelClosedHeight = 330;
inline constexpr int kPanelOpenHeight = 400;
inline constexpr Place kInstallButton{181, 200, 148, 40};
inline constexpr Place kAgreeBox{32, 280, 117, 40};
inline constexpr Place kLicenceLink{149, 280, 79, 40};
inline constexpr Place kPanelLink{416, 280, 79, 40};
inline constexpr Place kClosePicture{466, 9, 35, 25};
// The progress bar's rows below the check box's row: the bar, or the bare background.
inline constexpr Place kProgressBarRows{4, 320, 502, 6};
// In the lower panel (0, 336), in view only while the window is 400 high.
inline constexpr Place kFolderEdit{80, 336 + 17, 344, 30};
// Background below the title band: a click there does nothing but activate the window.
inline constexpr POINT kEmptySpot{60, 120};
} // namespace layout

// How many shades two captures of one place of the window may differ by and still show
// the same thing: the window's background may be scaled anew meanwhile and come out a
// few shades different; what the tests tell apart (a caption, the progress bar's far
// darker track) differs by much more.
inline constexpr int kRescaledShades = 10;

// Polls `done` every `pollMs` until it holds or `timeoutMs` have passed.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 20);

// A key tapped on the keyboard; text typed key by key (letters, digits, ASCII marks).
void Tap(WORD key);
void Type(std::string_view text);

class RunningSetup {
public:
    // Starts `program` (QelvoSetup.exe, or a test's variant of it) from the build's
    // program folder.
    explicit RunningSetup(std::string_view program = "QelvoSetup.exe");

    bool Started() const { return program_.Started(); }
    // Why it did not start: the system's error and what Wine said.
    const std::string& StartFailure() const { return program_.Failure(); }
    DWORD GuiThread() const { return program_.MainThread(); }

    // The main window once it is shown: a visible top-level window of the program,
    // 510 pixels wide. Null when none appears in time or the program ends first.
    HWND WaitForMainWindow(DWORD timeoutMs = 30000);
    HWND MainWindow() const { return main_; }
    // Another visible top-level window of the program, by its outer size.
    HWND WaitForWindowOfSize(int width, int height, DWORD timeoutMs = 10000) const;

    int MainHeight() const;
    bool WaitForMainHeight(int height, DWORD timeoutMs = 10000) const;

    // Moves the pointer to a point of the main window and clicks the left button there.
    void Click(POINT inWindow) const;
    void Click(const Place& place) const { Click(place.Centre()); }

    // Sends input events with the program's GUI thread held, so that all of them are
    // queued before it takes the first. Wine queues them one at a time, and on a busy
    // machine the program could otherwise act on the first ones (an install click, say)
    // long before the last arrive.
    void SendAtOnce(const std::vector<INPUT>& inputs) const;

    // The folder edit box's text window (the EDIT child of the main window) and its text.
    HWND FolderEdit() const;
    std::string FolderText() const;
    // Whether `window` of the program has the keyboard focus, waiting for it.
    bool WaitForFocus(HWND window, DWORD timeoutMs = 5000) const;
    // Whether `window` is the program's active window, waiting for it.
    bool WaitForActive(HWND window, DWORD timeoutMs = 5000) const;

    // The screen's pixels (0x00RRGGBB, row by row) at a place of the main window.
    std::vector<std::uint32_t> Pixels(const Place& place) const;

    // The exit code once the program has ended within the time; nothing otherwise.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = 10000) const;

    // Opens the lower panel with its link; true once the window is 400 high.
    bool OpenPanel() const;
    // Empties the folder edit box of the open panel key by key and types `folder`
    // (ASCII) into it; true once the box holds exactly that text.
    bool EnterFolder(std::string_view folder) const;

private:
    GUITHREADINFO GuiThreadInfo() const;

    RunningProgram program_; // ended with this owner should the test leave it running
    HWND main_ = nullptr;
};

// The screen's pixels (0x00RRGGBB, row by row) in an area given in screen coordinates.
std::vector<std::uint32_t> ScreenPixels(const RECT& area);

// The screen as a 24-bit BMP file named `name`.bmp in the folder given by the
// environment variable QELVO_SCREENSHOT_DIR (a Windows path such as
// Z:\work\main\out, or a Linux path, which Wine reaches through Z:). Does nothing
// when the variable is not set.
void SaveScreenshot(std::string_view name);

} // namespace qtest
