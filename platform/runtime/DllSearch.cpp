#include "platform/runtime/DllSearch.h"

#include <windows.h>

namespace platform {

void ConfineDllSearch()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Takes the current directory out of the search order as well.
    SetDllDirectoryA("");
}

} // namespace platform
