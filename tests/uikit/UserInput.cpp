/*
 * Drives the kit with synthetic mouse and keyboard input. Client points are turned into screen
 * points, and mouse moves are sent as absolute, normalised coordinates. Each action except
 * SendMoveTo and SendLeftUp ends in Settle, which pumps the kit's events until the queue has been
 * quiet for quietMs. Settle gives up after three seconds. ReleaseEverything lets go of a held left
 * button and modifiers, then clears the thread's key state.
 */
#include "UserInput.h"

#include "platform/runtime/Runtime.h"
#include "support/SyntheticInput.h"

#include <vector>

namespace kit_test {

using namespace qtest::input;

POINT OnScreen(HWND window, POINT client)
{
    ClientToScreen(window, &client);
    return client;
}

void SendMoveTo(POINT screen)
{
    // Absolute moves take coordinates normalised against the primary screen's width and height.
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(screen.x, GetSystemMetrics(SM_CXSCREEN)),
                Normalised(screen.y, GetSystemMetrics(SM_CYSCREEN)))});
}

// Unlike LeftUp, this does not settle afterwards.
void SendLeftUp()
{
    Send({Mouse(MOUSEEVENTF_LEFTUP)});
}

void MoveTo(POINT screen)
{
    SendMoveTo(screen);
    Settle();
}

void MoveTo(HWND window, POINT client)
{
    MoveTo(OnScreen(window, client));
}

void LeftDown()
{
    Send({Mouse(MOUSEEVENTF_LEFTDOWN)});
    Settle();
}

void LeftUp()
{
    SendLeftUp();
    Settle();
}

void Click(HWND window, POINT client)
{
    MoveTo(window, client);
    LeftDown();
    LeftUp();
}

void Drag(HWND window, POINT from, POINT to)
{
    MoveTo(window, from);
    LeftDown();
    // The midpoint move lets the window see at least one move while the button is down; integer
    // division rounds it.
    MoveTo(window, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(window, to);
    LeftUp();
}

void Tap(WORD key, std::initializer_list<WORD> modifiers)
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(Key(modifier, false));
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    // Modifiers are released in reverse order, all in one Send: for {VK_CONTROL, VK_SHIFT} the
    // order is Ctrl, Shift, key down, key up, Shift up, Ctrl up.
    for (auto it = modifiers.end(); it != modifiers.begin();)
        inputs.push_back(Key(*--it, true));
    Send(inputs);
    Settle();
}

void Type(std::string_view text)
{
    for (char c : text) {
        const SHORT mapped = VkKeyScanA(c);
        const WORD key = LOBYTE(mapped);
        // Only the Shift bit of VkKeyScanA's high byte is honoured.
        if (HIBYTE(mapped) & 1)
            Tap(key, {VK_SHIFT});
        else
            Tap(key);
    }
}

void TypeCharacters(std::wstring_view text)
{
    qtest::input::TypeCharacters(text, [] { Settle(); });
}

void Settle(int quietMs)
{
    const ULONGLONG limit = GetTickCount64() + 3000;
    // Every pumped message restarts the quiet window, but the three-second limit from entry still
    // ends the loop.
    ULONGLONG quietUntil = GetTickCount64() + static_cast<ULONGLONG>(quietMs);
    for (ULONGLONG now = GetTickCount64(); now < quietUntil && now < limit; now = GetTickCount64()) {
        if (GetQueueStatus(QS_ALLINPUT) != 0) {
            platform::ProcessEvents();
            quietUntil = GetTickCount64() + static_cast<ULONGLONG>(quietMs);
        } else {
            // Waits the rest of the quiet window, waking early on any new input.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(quietUntil - now), QS_ALLINPUT);
        }
    }
}

bool SettleUntil(const std::function<bool()>& done, int timeoutMs)
{
    // If done is already true, this returns at once without pumping; otherwise it checks about
    // every 10 ms.
    const ULONGLONG limit = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    while (!done()) {
        if (GetTickCount64() >= limit)
            return false;
        platform::ProcessEvents();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void ReleaseEverything()
{
    // A negative GetAsyncKeyState means the key or button is down now.
    if (GetAsyncKeyState(VK_LBUTTON) < 0)
        Send({Mouse(MOUSEEVENTF_LEFTUP)});
    for (WORD key : {VK_CONTROL, VK_SHIFT, VK_MENU})
        if (GetAsyncKeyState(key) < 0)
            Send({Key(key, true)});
    Settle();
    BYTE keys[256] = {};
    // An all-zero table makes later key-state reads on this thread see every key as up.
    SetKeyboardState(keys);
}

} // namespace kit_test
