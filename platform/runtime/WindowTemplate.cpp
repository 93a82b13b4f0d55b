/*
 * Turns template text into WindowTemplate records a line at a time. Each line is trimmed, blank
 * and '#' lines are skipped, and the first word picks the record kind. A window record appends a
 * template and aims the `on` cursor at it. A control record appends to the last window and aims
 * both cursors at the control, so `set` and `on` lines attach to the record above them. Each
 * window's numbers, names and parent chains are checked when the next window starts and again at
 * the end, and any bad line makes the whole parse return nothing.
 */
#include "platform/runtime/WindowTemplate.h"

#include <charconv>
#include <map>
#include <set>

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// The GBK lead-byte range. ParseQuoted copies such a byte together with the byte after it, so a
// second byte of 0x5C or 0x22 is never read as a backslash or a quote.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Also strips carriage returns, so lines ending in CR LF read the same as LF lines.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits at blanks; GBK bytes are never blanks, so names in Chinese stay whole.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

std::optional<int> ParseInt(std::string_view word)
{
    // from_chars takes no leading '+', so it is dropped first: '+7' reads as 7.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so '12px' fails; a value outside int's range fails as out
    // of range.
    if (error != std::errc{} || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

std::optional<int> ParseColour(std::string_view hex)
{
    if (hex.empty() || hex.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (error != std::errc{} || end != hex.data() + hex.size())
        return std::nullopt;
    // A colour with alpha of 0x80 or more comes out negative: #FF000000 becomes the int with the
    // same bits.
    return static_cast<int>(value);
}

// A quoted text with its escapes; the closing quote must end the value.
std::optional<Text> ParseQuoted(std::string_view s)
{
    std::string text;
    std::size_t at = 1;
    while (at < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[at]);
        if (IsLeadByte(c) && at + 1 < s.size()) {
            text.append(s.substr(at, 2));
            at += 2;
        } else if (c == '"') {
            // A value such as '"ab" x' is rejected, while trailing blanks are allowed.
            return Trim(s.substr(at + 1)).empty() ? std::optional<Text>(Text(std::move(text))) : std::nullopt;
        } else if (c == '\\') {
            if (at + 1 >= s.size())
                return std::nullopt;
            switch (s[at + 1]) {
            case '\\': text += '\\'; break;
            case '"': text += '"'; break;
            case 'r': text += '\r'; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            default: return std::nullopt;
            }
            at += 2;
        } else {
            text += static_cast<char>(c);
            ++at;
        }
    }
    return std::nullopt; // no closing quote
}

std::optional<Value> ParseValue(std::string_view s, const ResourceLoader& resource)
{
    s = Trim(s);
    if (s.empty())
        return std::nullopt;
    if (s.front() == '"') {
        auto text = ParseQuoted(s);
        return text ? std::optional<Value>(Value(std::move(*text))) : std::nullopt;
    }
    // An unquoted value must be one word, so '1 2' is rejected.
    if (Words(s).size() != 1)
        return std::nullopt;
    // This is computed before the @ forms are tested; for '@NAME' it simply fails and is not used.
    const auto number = s.front() == '#' ? ParseColour(s.substr(1)) : ParseInt(s);
    // This is tested before the plain '@' form; the 5 below is the length of 'text@'.
    const bool asText = s.starts_with("text@");
    if (asText || s.front() == '@') {
        const std::string name(s.substr(asText ? 5 : 1));
        // An empty name or an empty loader gives nothing, without calling the loader.
        auto bytes = name.empty() || !resource ? std::nullopt : resource(name);
        if (!bytes)
            return std::nullopt;
        if (asText)
            return Value(Text(std::string(bytes->begin(), bytes->end())));
        return Value(std::move(*bytes));
    }
    return number ? std::optional<Value>(Value(*number)) : std::nullopt;
}

struct Place {
    int left, top, width, height;
};

// "place <left> <top> <width> <height>" at words[at].
std::optional<Place> ParsePlace(const std::vector<std::string_view>& words, std::size_t at)
{
    if (words.size() < at + 5 || words[at] != "place")
        return std::nullopt;
    const auto l = ParseInt(words[at + 1]), t = ParseInt(words[at + 2]);
    const auto w = ParseInt(words[at + 3]), h = ParseInt(words[at + 4]);
    if (!l || !t || !w || !h || *w < 0 || *h < 0)
        return std::nullopt;
    return Place{*l, *t, *w, *h};
}

// Numbers, names and parents of one window, checked once all its records are read.
bool IsConsistent(const WindowTemplate& window)
{
    // The window's self number is seeded first, so no control can reuse it.
    std::set<int> numbers{window.self};
    std::map<std::string, const ControlTemplate*> byName;
    for (const ControlTemplate& control : window.controls) {
        // Control numbers and names must be unique within a window; windows may repeat each
        // other's control numbers.
        if (!numbers.insert(control.number).second || !byName.emplace(control.name, &control).second)
            return false;
    }
    for (const ControlTemplate& control : window.controls) {
        // Follow the parent chain: every link must exist and the chain must end.
        const ControlTemplate* at = &control;
        // Parents may be declared after their children, because every control is indexed first. A
        // chain with more links than there are controls must loop: with a's parent b and b's
        // parent a, the check fails when steps reaches 3 against 2 controls.
        for (std::size_t steps = 0; !at->parent.empty(); ++steps) {
            const auto found = byName.find(at->parent);
            if (found == byName.end() || steps > window.controls.size())
                return false;
            at = found->second;
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<WindowTemplate>> ParseWindowTemplates(std::string_view text, ResourceLoader resource)
{
    std::vector<WindowTemplate> windows;
    std::set<int> windowNumbers;
    // Where the next `set` and `on` lines go.
    std::vector<EventBinding>* events = nullptr;
    // This stays null after a window record, because windows take no `set` lines; a `set` before
    // any control is rejected.
    std::vector<std::pair<int, Value>>* properties = nullptr;

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;

        const std::vector<std::string_view> words = Words(line);
        // words is never empty here, because the trimmed line starts with a non-blank byte.
        if (words[0] == "window") {
            // window <number> <name> self <number> place <l> <t> <w> <h> [hidden]
            if (words.size() < 10 || words.size() > 11 || words[3] != "self")
                return std::nullopt;
            const auto number = ParseInt(words[1]), self = ParseInt(words[4]);
            const auto place = ParsePlace(words, 5);
            const bool hidden = words.size() == 11;
            if (!number || !self || !place || (hidden && words[10] != "hidden"))
                return std::nullopt;
            // The previous window's controls are complete once a new window starts, so that window
            // is checked now.
            if (!windows.empty() && !IsConsistent(windows.back()))
                return std::nullopt;
            if (!windowNumbers.insert(*number).second)
                return std::nullopt;
            // emplace_back may move earlier windows, so the cursors into the previous window are
            // replaced just below.
            WindowTemplate& window = windows.emplace_back();
            window.number = *number;
            window.name = words[2];
            window.self = *self;
            window.left = place->left, window.top = place->top;
            window.width = place->width, window.height = place->height;
            window.visible = !hidden;
            events = &window.events;
            properties = nullptr;
        } else if (words[0] == "control") {
            // control <number> <name> <Type> parent <window | name> place <l> <t> <w> <h>
            if (windows.empty() || words.size() != 11 || words[4] != "parent")
                return std::nullopt;
            const auto number = ParseInt(words[1]);
            const auto place = ParsePlace(words, 6);
            if (!number || !place)
                return std::nullopt;
            // Appending may move earlier controls in this vector, so the cursors are reset to this
            // control just below and none points at a moved one.
            ControlTemplate& control = windows.back().controls.emplace_back();
            control.number = *number;
            control.name = words[2];
            control.type = words[3];
            // The word 'window' maps to the empty parent, which stands for the window's client
            // area.
            control.parent = words[5] == "window" ? std::string() : std::string(words[5]);
            control.left = place->left, control.top = place->top;
            control.width = place->width, control.height = place->height;
            events = &control.events;
            properties = &control.properties;
        } else if (words[0] == "set") {
            // set <property> <value>; the value is the rest of the line.
            if (!properties || words.size() < 3)
                return std::nullopt;
            const auto index = ParseInt(words[1]);
            // Words are views into `line`, so their offset locates the rest of the line after the
            // index. A quoted value therefore keeps its inner blanks, as in 'set 3 "a  b"'.
            const std::size_t valueStart = static_cast<std::size_t>(words[1].data() - line.data()) + words[1].size();
            auto value = ParseValue(line.substr(valueStart), resource);
            // A negative property index is rejected; event indices below are not checked for sign.
            if (!index || *index < 0 || !value)
                return std::nullopt;
            properties->emplace_back(*index, std::move(*value));
        } else if (words[0] == "on") {
            if (!events || words.size() != 3)
                return std::nullopt;
            const auto index = ParseInt(words[1]);
            if (!index)
                return std::nullopt;
            events->push_back({*index, std::string(words[2])});
        } else {
            return std::nullopt;
        }
    }
    // An empty text, or one holding only comments, yields nothing. The last window has no
    // following record to trigger its check, so it is checked here.
    if (windows.empty() || !IsConsistent(windows.back()))
        return std::nullopt;
    return windows;
}

} // namespace platform
