#pragma once
// The shell's functions that this library calls, looked up by name at their first
// call (the runtime keeps the address): the shell, and the libraries it brings, load
// when the program first asks for a folder, not at every start.
#include "platform/runtime/ExternalFunction.h"

#include <windows.h>
#include <shlobj.h>

namespace platform::shell {

inline BOOL GetSpecialFolderPath(HWND owner, LPSTR path, int folder, BOOL create)
{
    return ExternalFunction<decltype(SHGetSpecialFolderPathA)>({"shell32", "SHGetSpecialFolderPathA"})(
        owner, path, folder, create);
}

inline PIDLIST_ABSOLUTE BrowseForFolder(LPBROWSEINFOA info)
{
    return ExternalFunction<decltype(SHBrowseForFolderA)>({"shell32", "SHBrowseForFolderA"})(info);
}

inline BOOL GetPathFromIDList(PCIDLIST_ABSOLUTE list, LPSTR path)
{
    return ExternalFunction<decltype(SHGetPathFromIDListA)>({"shell32", "SHGetPathFromIDListA"})(list, path);
}

} // namespace platform::shell
