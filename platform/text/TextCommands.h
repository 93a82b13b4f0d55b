#pragma once
// The runtime's text commands. Every result is a new Text; an absent text is the
// empty one. Lengths and positions count bytes, not characters, except where a
// command says it steps over double-byte (GBK) characters.
#include "platform/text/Text.h"

#include <initializer_list>

namespace platform {

int TextLength(const Text& text);
// The first n bytes; n <= 0 gives the absent text.
Text TextLeft(const Text& text, int n);
// The last n bytes; n <= 0 or an empty text gives the absent text.
Text TextRight(const Text& text, int n);
// Drops leading and trailing spaces: 0x20 and the full-width space A1 A1. Tabs stay.
// A lead byte left at the very end without its second byte is dropped too.
Text TrimSpaces(const Text& text);
// Splits at every separator, stepping over double-byte characters. Empty elements
// are kept, except an empty remainder after the last separator.
TextArray SplitText(const Text& text, const Text& separator);
// The position (from 1, in bytes) of the first `sought` that begins at or after byte
// `start`, stepping over double-byte characters so that a second byte never matches;
// 0 when there is none or `sought` is empty.
int FindText(const Text& text, const Text& sought, int start = 1);
Text JoinTexts(std::initializer_list<Text> parts);
template <typename... Parts>
Text JoinTexts(const Parts&... parts) { return JoinTexts({Text(parts)...}); }
// Bytewise unsigned comparison: 0 when equal, negative or positive otherwise.
int CompareTexts(const Text& a, const Text& b);

} // namespace platform
