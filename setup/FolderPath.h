#pragma once
// Folder texts as the window holds them: with or without a trailing backslash.
#include "platform/text/Text.h"

namespace setup {

// Whether the text's last character is a backslash. The second byte of a GBK
// character (淺 is 9C 5C) is no separator: looking at the last byte alone would
// put the product's files beside the folder instead of in it.
bool EndsInSeparator(const platform::Text& folder);

} // namespace setup
