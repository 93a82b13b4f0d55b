// Keeps Wine's desktop up while the start-up benchmark runs, as a user's desktop is:
// Wine closes its desktop process about a second after the last program with a
// window ended, and the next program's first window would then wait for a new one.
// It holds a message-only window, shows nothing and runs until it is ended.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
