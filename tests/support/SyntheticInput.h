#pragma once
// The pieces of real user input for tests: mouse and keyboard events sent with
// SendInput, as the system would queue a person's.
#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

namespace qtest::input {

inline void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

inline INPUT Mouse(DWORD flags, LONG x = 0, LONG y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    return input;
}

inline INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A character typed as itself, whatever the keyboard layout: the system delivers it as
// a key of its own (VK_PACKET) that becomes the character, as an input method's would.
inline INPUT UnicodeKey(wchar_t character, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// Text typed character by character, each as itself; `between` runs after each
// character (a pause, or the message pump of the thread that owns the window).
inline void TypeCharacters(std::wstring_view text, const std::function<void()>& between)
{
    for (wchar_t c : text) {
        Send({UnicodeKey(c, false), UnicodeKey(c, true)});
        between();
    }
}

// Absolute coordinates run from 0 to 65535 over the primary screen.
inline LONG Normalised(LONG pixel, int extent)
{
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent / 2) / extent);
}

} // namespace qtest::input
