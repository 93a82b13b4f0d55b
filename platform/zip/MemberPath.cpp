/*
 * Turns a member's name into a path in the target folder and an upper-cased key for clash checks.
 * Checks are done in UTF-16, and the result is taken back to the system code page for the file
 * functions. A name is split at either separator, empty levels are dropped, and each level is
 * tested against what Win32 refuses or reinterprets. LandApart compares all targets' keys in one
 * map. FolderLevels and ParentFolder split code-page paths at backslashes, stepping over
 * double-byte characters.
 */
#include "platform/zip/MemberPath.h"

#include "platform/text/CodePage.h"

#include <windows.h>

#include <algorithm>
#include <map>

namespace platform::zip::detail {
namespace {

bool IsLeadByte(char byte)
{
    return IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE;
}

// Offsets of the single-byte characters `wanted` in `text`, stepping over double-byte ones.
std::vector<std::size_t> CharacterOffsets(std::string_view text, char wanted)
{
    std::vector<std::size_t> offsets;
    // A lead byte takes the next byte with it, since that byte may equal a backslash in some code
    // pages. A lead byte at the very end is tested as a character of its own.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(text[i]) && i + 1 < text.size())
            ++i;
        else if (text[i] == wanted)
            offsets.push_back(i);
    }
    return offsets;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A name that Win32 takes for a device, whatever its extension and trailing dots and
// spaces: data written there would go to the device, not into the folder.
bool NamesDevice(std::wstring_view level)
{
    // The base is cut at the first dot and trailing spaces are dropped, so "nul.txt", "Con .log"
    // and "AUX" all name devices. No listed name is longer than 7 characters.
    std::wstring_view base = level.substr(0, level.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.remove_suffix(1);
    if (base.size() > 7)
        return false;
    std::wstring upper(base);
    for (wchar_t& c : upper)
        c = (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    static constexpr std::wstring_view kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(std::begin(kDevices), std::end(kDevices), upper) != std::end(kDevices))
        return true;
    // Matches COM1 to COM9 and LPT1 to LPT9, but not COM0 or COM10.
    const bool numbered = upper.size() == 4 && upper[3] >= L'1' && upper[3] <= L'9';
    return numbered && (upper.starts_with(L"COM") || upper.starts_with(L"LPT"));
}

// What Windows refuses in a name, or changes: control characters, < > : " | ? *, and a
// dot or a space at the end, which Win32 trims.
bool IsAcceptedLevel(std::wstring_view level)
{
    // The level is never empty here, as MemberTargetIn skips empty levels. A "." or ".." level
    // ends in a dot and is refused, so no name climbs out of the folder.
    if (level.back() == L'.' || level.back() == L' ')
        return false;
    const bool refusedCharacter = std::any_of(level.begin(), level.end(), [](wchar_t c) {
        return c < 0x20 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos;
    });
    return !refusedCharacter && !NamesDevice(level);
}

std::wstring UpperCase(std::wstring text)
{
    // CharUpperBuffW follows the system's casing rules, so keys match letter case aside beyond
    // ASCII too.
    if (!text.empty())
        CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

} // namespace

std::string FolderWithSeparator(std::string_view folder)
{
    std::string result(folder);
    // "C:\out" and "C:\out\" give the same result.
    if (!EndsWithBackslash(result))
        result += '\\';
    return result;
}

std::optional<MemberTarget> MemberTargetIn(std::string_view folder, std::string_view name)
{
    const auto wide = WidenExactly(name);
    // The name must convert to UTF-16 without loss. An empty name, or one starting with a
    // separator, is refused.
    if (!wide || wide->empty() || IsSeparator(wide->front()))
        return std::nullopt;

    std::wstring relative;
    std::size_t levelStart = 0;
    // The loop runs one past the end so the last level is handled like the others. For "a//b/" the
    // levels are "a", "", "b" and "", and the empty ones are skipped, giving "a\b".
    for (std::size_t at = 0; at <= wide->size(); ++at) {
        if (at < wide->size() && !IsSeparator((*wide)[at]))
            continue;
        const std::wstring_view level = std::wstring_view(*wide).substr(levelStart, at - levelStart);
        levelStart = at + 1;
        if (level.empty())
            continue;
        if (!IsAcceptedLevel(level))
            return std::nullopt;
        relative += (relative.empty() ? L"" : L"\\") + std::wstring(level);
    }
    const auto ansi = NarrowExactly(relative);
    // The cleaned path must go back to the code page exactly, because files are made with the ANSI
    // functions. A name of only separators leaves nothing and is refused.
    if (relative.empty() || !ansi)
        return std::nullopt;
    // A name ending in a separator is a folder member. Its target keeps a trailing backslash,
    // while its key has none.
    const bool isFolder = IsSeparator(wide->back());
    return MemberTarget{std::string(folder) + *ansi + (isFolder ? "\\" : ""), isFolder, UpperCase(relative)};
}

bool LandApart(const std::vector<MemberTarget>& targets)
{
    std::map<std::wstring, bool> landed; // key: a file (true) or a folder (false) lands there
    const auto land = [&landed](const std::wstring& key, bool file) {
        const auto [at, fresh] = landed.emplace(key, file);
        // A slot may be claimed again only as a folder over a folder. A file where anything
        // landed, or a folder where a file landed, is a clash.
        return fresh || (!file && !at->second);
    };
    for (const MemberTarget& target : targets) {
        // Each ancestor is landed as a folder, so a file "A\B" followed by "A\B\C" fails at "A\B".
        for (std::size_t slash = target.key.find(L'\\'); slash != std::wstring::npos;
             slash = target.key.find(L'\\', slash + 1)) {
            if (!land(target.key.substr(0, slash), false))
                return false;
        }
        if (!land(target.key, !target.isFolder))
            return false;
    }
    return true;
}

std::vector<std::string> FolderLevels(std::string_view path, std::size_t from)
{
    auto ends = CharacterOffsets(path, '\\');
    // Each separator ends a level, and the path's end ends the last one unless the path ends in a
    // separator.
    if (!EndsWithBackslash(path))
        ends.push_back(path.size());
    std::vector<std::string> levels;
    std::size_t levelStart = 0;
    for (const std::size_t end : ends) {
        const bool emptyLevel = end == levelStart; // a doubled separator, or a root's
        levelStart = end + 1;
        // Only levels ending after `from` are kept. For "C:\out\a" with `from` 3, "C:" ends at
        // offset 2 and is skipped, leaving "C:\out" and "C:\out\a".
        if (end > from && !emptyLevel)
            levels.emplace_back(path.substr(0, end));
    }
    return levels;
}

std::string_view ParentFolder(std::string_view path)
{
    const auto separators = CharacterOffsets(path, '\\');
    // A path with no separator has an empty parent, and "C:\out\f\" gives "C:\out\f".
    return separators.empty() ? std::string_view{} : path.substr(0, separators.back());
}

} // namespace platform::zip::detail
