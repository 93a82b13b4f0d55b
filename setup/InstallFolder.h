#pragma once
// Preparing the install folder that the folder edit box names.

namespace setup {

// Normalises the folder text of the edit box so that it ends in a backslash (and writes
// it back), then creates each missing folder level after the first, one level at a time.
// A level that neither exists nor can be created resets the progress bar, tells the user
// that the path is invalid and gives 0; otherwise 1. Folders made before a failing level stay.
int PrepareInstallFolder();

} // namespace setup
