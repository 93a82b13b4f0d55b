#pragma once
// Functions that the program calls by name: the runtime loads the library from the
// system folder and looks the function up at the first call, then keeps the address.
// A library or function that cannot be found is a fatal runtime error.
#include <windows.h>

#include <string_view>

namespace platform {

struct ExternalFunctionName {
    const char* library;  // e.g. "shlwapi.dll"
    const char* function; // e.g. "PathIsDirectoryA"
};

// The address of a function named in the start-up description (resolved once).
FARPROC FindExternalFunction(const ExternalFunctionName& name);

template <typename Signature>
Signature* ExternalFunction(const ExternalFunctionName& name)
{
    return reinterpret_cast<Signature*>(reinterpret_cast<void*>(FindExternalFunction(name)));
}

} // namespace platform
