// A DLL that lies beside the test program, where a planted DLL would wait. The
// runtime must never load it for a function called by name.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL WINAPI PlantedFunction(LPCSTR) { return TRUE; }
