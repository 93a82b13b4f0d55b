#pragma once
// Reading one value of an INI file with the system's profile functions.
#include "platform/text/Text.h"

namespace platform {

// The value as GetPrivateProfileStringA gives it (at most 10,239 bytes), or the absent
// text when the file, the section or the key is missing or the value is empty. Leading
// bytes up to 0x20 of the three names are skipped; a name left empty reads nothing.
// The file is opened anew on every call.
Text ReadIniValue(const Text& file, const Text& section, const Text& key);

} // namespace platform
