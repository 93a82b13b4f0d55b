#pragma once
// Real mouse and keyboard input for the kit's tests, sent with SendInput as a
// user's would come, and a pump that lets the runtime handle all of it.
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string_view>

namespace kit_test {

POINT OnScreen(HWND window, POINT client);

// Input alone, without handling it: for another thread while this one is held in a
// loop of the system's (moving or sizing a window).
void SendMoveTo(POINT screen);
void SendLeftUp();

void MoveTo(POINT screen);
void MoveTo(HWND window, POINT client);
void LeftDown();
void LeftUp();
void Click(HWND window, POINT client);
// Presses at one point and releases at another (the pointer moves between).
void Drag(HWND window, POINT from, POINT to);

// A key tapped with modifiers held (VK_CONTROL, VK_SHIFT, VK_MENU).
void Tap(WORD key, std::initializer_list<WORD> modifiers = {});
// Letters, digits and a few marks, typed key by key.
void Type(std::string_view text);
// Any characters, Chinese ones included, each typed as itself (see UnicodeKey).
void TypeCharacters(std::wstring_view text);

// Dispatches through the runtime until nothing has arrived for `quietMs`.
void Settle(int quietMs = 60);
// Dispatches until `done` holds or the time is up; returns whether it holds.
bool SettleUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Lets go of every key and button the thread still thinks is held.
void ReleaseEverything();

} // namespace kit_test
