// One of Qelvo进销存's run-time libraries: it tells which version of the product it
// belongs to, so the program can refuse a library left from another version.
#include <windows.h>

extern "C" __declspec(dllexport) int QelvoLibraryVersion()
{
    return 73;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
