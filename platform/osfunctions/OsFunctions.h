#pragma once
// The operating-system functions library's commands: special folders, the shell's
// folder browser and shortcuts. Texts are in the ANSI code page (GBK here).
#include "platform/text/Text.h"

namespace platform {

// The runtime's numbers of the special folders.
enum SpecialFolder : int {
    kDesktopFolder = 3, // the current user's desktop in the file system (CSIDL_DESKTOPDIRECTORY)
};

// The file-system path of a special folder, always ending in a backslash; the folder
// is not created. Absent for an unknown number or when the shell cannot tell it.
Text GetSpecialFolder(int folder);

// Shows the shell's folder browser, owned by the thread's active window, and
// returns the chosen item's file-system path (at most 259 bytes, as the shell gives
// it). Absent when the user cancels or the item has no file-system path. With
// `includeFiles` the tree lists files too. While it is open the program's other
// top-level windows are disabled; afterwards they get their former state back.
Text BrowseForFolder(const Text& prompt, bool includeFiles = false);

// Saves a shell link to `linkPath` + ".lnk" that starts `targetPath` in `workingFolder`
// (when given), shown normally (SW_SHOW). The file is written under a new name and
// renamed over the old one (StagedFile.h). True when the link file was saved.
bool CreateShortcut(const Text& linkPath, const Text& targetPath, const Text& workingFolder = {});

} // namespace platform
