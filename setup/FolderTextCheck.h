#pragma once
// Whether a folder text can name a folder on this machine at all, and its normal form.
#include "platform/text/Text.h"

namespace setup {

// The folder that `folder` names, in the system's full-path form (forward slashes as
// backslashes, a level's trailing dots and spaces dropped as Windows drops them), ending
// in a backslash. Absent when the text cannot name a folder here: it is not anchored at a
// drive's root ("X:\" or "X:/"), the drive does not exist, it holds a character that
// Windows forbids in a path (* ? " < > |, or a colon after the drive's) or a "%" that
// the shell would replace in the open command naming the installed program, or a level
// is nothing but dots and spaces.
platform::Text NormalFolder(const platform::Text& folder);

} // namespace setup
