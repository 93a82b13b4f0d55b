#pragma once
// Preparing the install folder that the folder edit box names.
#include "platform/text/Text.h"

#include <vector>

namespace setup {

// Normalises the folder text of the edit box (the system's full-path form, ending in a
// backslash) and writes it back, then creates each missing folder level after the drive,
// one level at a time. A text that cannot name a folder here, or a level that neither
// exists as a folder nor can be created, resets the progress bar, tells the user that
// the path is invalid and gives 0, with the levels made before it removed again;
// otherwise 1, with the levels it made added to `madeFolders` (outermost first) when given.
int PrepareInstallFolder(std::vector<platform::Text>* madeFolders = nullptr);

// Removes folders that an installation made, innermost first, each only while it is empty.
void RemoveMadeFolders(const std::vector<platform::Text>& madeFolders);

} // namespace setup
