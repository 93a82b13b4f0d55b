#pragma once
// Associating a file extension with a program for the shell.
#include "platform/runtime/ExternalFunction.h"
#include "platform/text/Text.h"

#include <cstdint>

namespace setup {

// The shell's notice of changed associations, called by name.
inline constexpr platform::ExternalFunctionName kShellChangeNotify{"shell32", "SHChangeNotify"};

// Writes the extension's key and its file-type key (name, icon, open command) under
// HKEY_CLASSES_ROOT; with `clearChoices` nonzero it first deletes the user's own Explorer
// choices for the extension. Stops with 0 at the first write that fails; after all four
// writes it tells the shell and gives 1. The extension comes without its dot.
int RegisterFileType(const platform::Text& commandProgramPath, const platform::Text& extension,
                     const platform::Text& iconProgramPath, std::int32_t clearChoices);

} // namespace setup
