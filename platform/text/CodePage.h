#pragma once
// Texts between the ANSI code page (GBK here), in which the program holds them, and
// UTF-16, which GDI+, the shell's COM objects and Unicode windows take.
#include "platform/text/Text.h"

#include <string>
#include <string_view>

namespace platform {

std::wstring Widen(std::string_view ansi);
Text Narrow(std::wstring_view wide);

// Whether the last character of an ANSI text is a backslash: the second byte of a
// double-byte character (運 is DF 5C) is none.
bool EndsWithBackslash(std::string_view ansi);

} // namespace platform
