/*
 * Implements the runtime's text commands on raw bytes. Commands that must not split a double-byte
 * character step through the text with CharLength, which pairs any high byte with the byte after
 * it. Positions and lengths are still reported in bytes.
 */
#include "platform/text/TextCommands.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Any byte of 0x80 or above counts as a lead byte, which is wider than GBK's lead range, so a lone
// 0x80 also takes the next byte.
bool IsLeadByte(unsigned char byte) { return byte >= 0x80; }

// Length of the character at `at`: 2 for a lead byte with a byte after it, else 1.
std::size_t CharLength(std::string_view bytes, std::size_t at)
{
    return IsLeadByte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
}

bool IsSpaceAt(std::string_view bytes, std::size_t at, std::size_t length)
{
    if (length == 1)
        return bytes[at] == ' ';
    return static_cast<unsigned char>(bytes[at]) == 0xA1 && static_cast<unsigned char>(bytes[at + 1]) == 0xA1;
}

} // namespace

int TextLength(const Text& text) { return static_cast<int>(text.size()); }

Text TextLeft(const Text& text, int n)
{
    if (n <= 0)
        return {};
    return Text(text.view().substr(0, static_cast<std::size_t>(n)));
}

Text TextRight(const Text& text, int n)
{
    if (n <= 0)
        return {};
    const std::size_t count = std::min(static_cast<std::size_t>(n), text.size());
    // Clamping keeps the start from wrapping: 'abc' with n 5 starts at 0.
    return Text(text.view().substr(text.size() - count));
}

Text TrimSpaces(const Text& text)
{
    const std::string_view bytes = text.view();
    std::string kept;
    kept.reserve(bytes.size());
    std::size_t keptEnd = 0; // length of `kept` up to its last non-space character
    bool seenNonSpace = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = CharLength(bytes, at);
        const bool danglingLead = length == 1 && IsLeadByte(static_cast<unsigned char>(bytes[at]));
        if (danglingLead)
            break; // only possible at the very end
        const bool space = IsSpaceAt(bytes, at, length);
        if (seenNonSpace || !space) {
            kept.append(bytes.substr(at, length));
            // keptEnd marks the end of the last non-space character, so the resize below cuts
            // trailing spaces: ' a  ' keeps 'a  ' and ends as 'a'.
            if (!space)
                keptEnd = kept.size();
            seenNonSpace = true;
        }
        at += length;
    }
    kept.resize(keptEnd);
    return Text(std::move(kept));
}

TextArray SplitText(const Text& text, const Text& separator)
{
    const std::string_view bytes = text.view();
    const std::string_view sep = separator.view();
    std::vector<Text> items;
    if (bytes.empty())
        return TextArray{};
    if (sep.empty())
        return TextArray{{text}};
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        // Only character starts are tried, so a separator never matches at a second byte.
        if (bytes.compare(at, sep.size(), sep) == 0) {
            items.emplace_back(bytes.substr(start, at - start));
            at += sep.size();
            start = at;
        } else {
            at += CharLength(bytes, at);
        }
    }
    // Splitting 'a,b,' at ',' gives a and b, while ',a' gives an empty element and then a.
    if (start < bytes.size())
        items.emplace_back(bytes.substr(start));
    return TextArray{std::move(items)};
}

int FindText(const Text& text, const Text& sought, int start)
{
    const std::string_view bytes = text.view();
    const std::string_view wanted = sought.view();
    if (wanted.empty())
        return 0;
    // Converts the 1-based start to a byte offset; a start of 1 or less searches from the first
    // byte.
    const std::size_t first = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    // The walk always begins at byte 0, so every trial position is a character start; a start that
    // falls inside a character moves on to the next one.
    for (std::size_t at = 0; at < bytes.size(); at += CharLength(bytes, at))
        if (at >= first && bytes.compare(at, wanted.size(), wanted) == 0)
            return static_cast<int>(at + 1);
    return 0;
}

Text JoinTexts(std::initializer_list<Text> parts)
{
    std::string joined;
    for (const Text& part : parts)
        joined += part.view();
    return Text(std::move(joined));
}

int CompareTexts(const Text& a, const Text& b)
{
    // std::string_view::compare uses char_traits<char>, which compares as unsigned char.
    const int order = a.view().compare(b.view());
    // Folds the comparison result to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace platform
