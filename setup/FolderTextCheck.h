#pragma once
// Whether a folder text can name a folder on this machine at all.
#include "platform/text/Text.h"

namespace setup {

// True for a drive path ("X:\...") on a drive that exists, holding none of the
// characters Windows forbids in a path (* ? " < > |, or a colon after the drive's).
// An empty or relative text, and anything else, is false.
bool NamesFolderOnExistingDrive(const platform::Text& folder);

} // namespace setup
