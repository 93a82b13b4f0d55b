#pragma once
// Texts between the ANSI code page (GBK here), in which the program holds them, and
// UTF-16, which GDI+, the shell's COM objects and Unicode windows take.
#include "platform/text/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::wstring Widen(std::string_view ansi);
Text Narrow(std::wstring_view wide);

// The same, but none where the bytes are no text in the code page (a lead byte without
// its second byte) or a character has no form in it: nothing is replaced by a guess.
std::optional<std::wstring> WidenExactly(std::string_view ansi);
std::optional<std::string> NarrowExactly(std::wstring_view wide);
// UTF-8 bytes as ANSI text; none where they are no UTF-8 or a character has no ANSI form.
std::optional<std::string> AnsiFromUtf8(std::string_view utf8);

// Whether the last character of an ANSI text is a backslash: the second byte of a
// double-byte character (運 is DF 5C) is none.
bool EndsWithBackslash(std::string_view ansi);

} // namespace platform
