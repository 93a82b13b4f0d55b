/*
 * Drives the setup program from outside its own process, as a person would. RunningSetup wraps a
 * started RunningProgram and finds the main window by its width. It keeps that window in main_,
 * which every later click, pixel read and height check measures from, so WaitForMainWindow must
 * succeed before those are used. Clicks and keys go out through SendInput with short pauses
 * between steps, the edit box's text comes back by a cross-process WM_GETTEXT, and focus and
 * activity are read from the GUI thread's info. Waits poll a condition against a deadline, and the
 * free functions capture screen pixels or save the whole screen as a BMP.
 */
#include "setup/SetupUser.h"

#include "support/BuiltPrograms.h"
#include "support/SyntheticInput.h"
#include "platform/runtime/Win32Handles.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <type_traits>
#include <vector>

namespace qtest {

namespace {

// Pause between the steps of one user action, so that each step reaches the program
// as a separate event, as a person's would.
constexpr DWORD kStepPauseMs = 30;

using namespace qtest::input;

std::string ClassOf(HWND window)
{
    // GetClassNameA truncates longer names to 63 characters plus the terminator, which is enough
    // to compare against "Edit".
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// EnumChildWindows callback: returning FALSE stops the enumeration at the first child whose class
// is Edit in any letter case and stores it where param points; TRUE keeps looking, so with no
// match the caller's HWND is left untouched.
BOOL CALLBACK CheckEditChild(HWND window, LPARAM param)
{
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, ClassOf(window).c_str(), -1, "Edit", -1) != CSTR_EQUAL)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

SIZE SizeOf(HWND window)
{
    // A failed GetWindowRect leaves the zeroed rect, so the size comes out as 0 x 0.
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

std::string ScreenshotFolder()
{
    const char* folder = std::getenv("QELVO_SCREENSHOT_DIR");
    // An unset or empty variable gives an empty string, which SaveScreenshot takes as "save
    // nothing".
    if (!folder || !*folder)
        return {};
    std::string path = folder;
    // A path starting with '/' is taken as a Linux path and reached through Wine's Z: drive, so
    // "/work/out" becomes "Z:\work\out".
    if (path.front() == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

} // namespace

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs)
{
    const ULONGLONG limit = GetTickCount64() + timeoutMs;
    // done is checked before the deadline, so it is called at least once and a condition already
    // true returns at once, even with a zero timeout.
    while (!done()) {
        if (GetTickCount64() >= limit)
            return false;
        Sleep(pollMs);
    }
    return true;
}

void Tap(WORD key)
{
    // Key down and key up go in one SendInput batch.
    Send({Key(key, false), Key(key, true)});
    Sleep(kStepPauseMs);
}

void Type(std::string_view text)
{
    for (char c : text) {
        // The low byte is the virtual key, and bit 0 of the high byte means Shift is needed. Only
        // that bit is acted on; the other modifier bits are not.
        const SHORT mapped = VkKeyScanA(c);
        const WORD key = LOBYTE(mapped);
        if (HIBYTE(mapped) & 1)
            Send({Key(VK_SHIFT, false), Key(key, false), Key(key, true), Key(VK_SHIFT, true)});
        else
            Send({Key(key, false), Key(key, true)});
        Sleep(kStepPauseMs);
    }
}

// A failed start throws nothing: Started() and StartFailure() report it.
RunningSetup::RunningSetup(std::string_view program) : program_(RunningProgram::Start(BuiltProgramPath(program))) {}

HWND RunningSetup::WaitForMainWindow(DWORD timeoutMs)
{
    // Width alone picks the window, so any visible window of the program 510 wide counts. main_ is
    // overwritten on each call and is null after a timeout.
    main_ = program_.WaitForWindow([](HWND window) { return SizeOf(window).cx == layout::kWidth; }, timeoutMs);
    // Clicks are sure to count once the message loop waits for input.
    if (main_)
        WaitForInputIdle(program_.Handle(), timeoutMs);
    return main_;
}

HWND RunningSetup::WaitForWindowOfSize(int width, int height, DWORD timeoutMs) const
{
    return program_.WaitForWindow(
        [&](HWND window) {
            const SIZE size = SizeOf(window);
            return size.cx == width && size.cy == height;
        },
        timeoutMs);
}

int RunningSetup::MainHeight() const
{
    // Before a main window has been found, main_ is null and SizeOf gives 0.
    return SizeOf(main_).cy;
}

bool RunningSetup::WaitForMainHeight(int height, DWORD timeoutMs) const
{
    return WaitUntil([&] { return MainHeight() == height; }, timeoutMs);
}

void RunningSetup::Click(POINT inWindow) const
{
    RECT rect{};
    GetWindowRect(main_, &rect);
    // The point is taken from the main window's outer top-left corner and turned by Normalised
    // into the absolute coordinates that MOUSEEVENTF_ABSOLUTE expects.
    const LONG x = Normalised(rect.left + inWindow.x, GetSystemMetrics(SM_CXSCREEN));
    const LONG y = Normalised(rect.top + inWindow.y, GetSystemMetrics(SM_CYSCREEN));
    // Move, press and release go as three separate events with pauses between them, so the program
    // sees the pointer arrive before the button goes down.
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y)});
    Sleep(kStepPauseMs);
    Send({Mouse(MOUSEEVENTF_LEFTDOWN)});
    Sleep(kStepPauseMs);
    Send({Mouse(MOUSEEVENTF_LEFTUP)});
    Sleep(kStepPauseMs);
}

void RunningSetup::SendAtOnce(const std::vector<INPUT>& inputs) const
{
    const platform::KernelHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, GuiThread()));
    // If the thread cannot be opened or suspended, the inputs are still sent, only not held. It is
    // resumed only when suspending succeeded, so the suspend count stays balanced.
    const bool held = thread && SuspendThread(thread.get()) != static_cast<DWORD>(-1);
    Send(inputs);
    if (held)
        ResumeThread(thread.get());
}

HWND RunningSetup::FolderEdit() const
{
    HWND edit = nullptr;
    // Gives the first Edit child in enumeration order, or null when there is none.
    EnumChildWindows(main_, CheckEditChild, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

std::string RunningSetup::FolderText() const
{
    // The text lives in the other process: WM_GETTEXT is carried across to it.
    char text[1024] = {};
    DWORD_PTR copied = 0;
    // SMTO_ABORTIFHUNG and the 5-second limit keep a hung program from blocking the test. "<no
    // answer>" never equals a folder, so a comparison with it fails. copied counts the characters
    // without the terminator, and text longer than 1023 characters is cut short.
    if (!SendMessageTimeoutA(FolderEdit(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        return "<no answer>";
    return std::string(text, copied);
}

bool RunningSetup::WaitForFocus(HWND window, DWORD timeoutMs) const
{
    return WaitUntil([&] { return GuiThreadInfo().hwndFocus == window; }, timeoutMs);
}

bool RunningSetup::WaitForActive(HWND window, DWORD timeoutMs) const
{
    return WaitUntil([&] { return GuiThreadInfo().hwndActive == window; }, timeoutMs);
}

GUITHREADINFO RunningSetup::GuiThreadInfo() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // If the call fails, info stays zeroed, so hwndFocus and hwndActive read as null.
    GetGUIThreadInfo(GuiThread(), &info);
    return info;
}

std::optional<DWORD> RunningSetup::WaitForExit(DWORD timeoutMs) const
{
    return program_.WaitForExit(timeoutMs);
}

bool RunningSetup::OpenPanel() const
{
    Click(layout::kPanelLink);
    // The link toggles the panel, so calling this with the panel already open closes it and the
    // wait runs out to false.
    return WaitForMainHeight(layout::kPanelOpenHeight);
}

bool RunningSetup::EnterFolder(std::string_view folder) const
{
    Click(layout::kFolderEdit);
    // Waiting for focus makes sure the keys that follow land in the edit box.
    if (!WaitForFocus(FolderEdit()))
        return false;
    // Wine's edit box has no select-all key: delete from the end instead.
    Tap(VK_END);
    // The count is taken once, before deleting: for "C:\kovrz" that is 8 backspaces.
    for (std::size_t length = FolderText().size(); length > 0; --length)
        Tap(VK_BACK);
    Type(folder);
    return WaitUntil([&] { return FolderText() == folder; }, 5000);
}

// The pixels come from the screen, so any window covering the area shows in them too.
std::vector<std::uint32_t> ScreenPixels(const RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Multiplying as size_t keeps a large area from overflowing int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const platform::WindowDc screen(nullptr);
    const platform::MemoryDc memory(CreateCompatibleDC(screen.Dc()));
    const platform::BitmapHandle bitmap(CreateCompatibleBitmap(screen.Dc(), width, height));
    {
        // The Selection scope deselects the bitmap again before GetDIBits, which needs it selected
        // into no DC.
        const platform::Selection selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.Dc(), area.left, area.top, SRCCOPY);
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height; // top row first
    header.biPlanes = 1;
    // 32-bit BI_RGB puts each pixel in memory as blue, green, red, unused, so read as a
    // little-endian uint32 it is 0x00RRGGBB.
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    return pixels;
}

std::vector<std::uint32_t> RunningSetup::Pixels(const Place& place) const
{
    RECT window{};
    GetWindowRect(main_, &window);
    // Place offsets are added to the window's outer corner, matching Place's frameless
    // coordinates.
    const RECT area{window.left + place.left, window.top + place.top, window.left + place.left + place.width,
                    window.top + place.top + place.height};
    return ScreenPixels(area);
}

void SaveScreenshot(std::string_view name)
{
    const std::string folder = ScreenshotFolder();
    if (folder.empty())
        return;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const std::vector<std::uint32_t> pixels = ScreenPixels({0, 0, width, height});

    // A BMP file of 24-bit rows, bottom row first, each padded to four bytes.
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::vector<char> rows(static_cast<std::size_t>(rowBytes) * height);
    for (int y = 0; y < height; ++y) {
        // A positive biHeight stores rows bottom-up, so screen row y goes to file row height-1-y.
        char* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + 3 * x, &pixels[static_cast<std::size_t>(y) * width + x], 3); // blue, green, red
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // The pixel data begins right after the two headers; a 24-bit file has no colour table.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    // Failures to open or write the file are not reported.
    std::ofstream out(folder + "\\" + std::string(name) + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
}

} // namespace qtest
