#include "platform/zip/MemberPath.h"

#include "platform/text/CodePage.h"

#include <windows.h>

#include <algorithm>
#include <vector>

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
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(text[i]) && i + 1 < text.size())
            ++i;
        else if (text[i] == wanted)
            offsets.push_back(i);
    }
    return offsets;
}

// "..", and what Win32 trims to it: a part of dots and spaces with two dots or more.
bool LeadsUpward(std::string_view part)
{
    const bool dotsAndSpaces = std::all_of(part.begin(), part.end(), [](char c) { return c == '.' || c == ' '; });
    return dotsAndSpaces && std::count(part.begin(), part.end(), '.') >= 2;
}

// A name that Win32 takes for a device, whatever its extension and trailing dots and
// spaces: data written there would go to the device, not into the folder.
bool NamesDevice(std::string_view part)
{
    std::string_view base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    if (base.size() > 7)
        return false;
    std::string upper(base);
    for (char& c : upper)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(std::begin(kDevices), std::end(kDevices), upper) != std::end(kDevices))
        return true;
    const bool numbered = upper.size() == 4 && upper[3] >= '1' && upper[3] <= '9';
    return numbered && (upper.starts_with("COM") || upper.starts_with("LPT"));
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Length of the part of `path` that names no folder to create: "C:\", "\\server\share\", "\".
std::size_t RootLength(std::string_view path, const std::vector<std::size_t>& separators)
{
    if (path.size() >= 2 && path[1] == ':' && !IsLeadByte(path[0]))
        return path.size() > 2 && path[2] == '\\' ? 3 : 2;
    if (path.starts_with("\\\\"))
        return separators.size() > 3 ? separators[3] + 1 : path.size();
    if (path.starts_with('\\'))
        return 1;
    return 0;
}

} // namespace

std::string FolderWithSeparator(std::string_view folder)
{
    std::string result(folder);
    if (!EndsWithBackslash(result))
        result += '\\';
    return result;
}

std::optional<MemberTarget> MemberTargetIn(std::string_view folder, std::string_view name)
{
    std::string relative(name);
    for (const std::size_t slash : CharacterOffsets(relative, '/'))
        relative[slash] = '\\';
    if (relative.empty() || relative.front() == '\\' || !CharacterOffsets(relative, ':').empty() ||
        relative.find('\0') != std::string::npos)
        return std::nullopt;

    std::size_t partStart = 0;
    auto separators = CharacterOffsets(relative, '\\');
    separators.push_back(relative.size());
    for (const std::size_t end : separators) {
        const std::string_view part = std::string_view(relative).substr(partStart, end - partStart);
        if (LeadsUpward(part) || NamesDevice(part))
            return std::nullopt;
        partStart = end + 1;
    }
    return MemberTarget{std::string(folder) + relative, EndsWithBackslash(relative)};
}

bool CreateFolderLevels(std::string_view path, std::vector<std::string>* created)
{
    auto levelEnds = CharacterOffsets(path, '\\');
    if (!EndsWithBackslash(path))
        levelEnds.push_back(path.size());
    const std::size_t root = RootLength(path, levelEnds);

    std::size_t levelStart = 0;
    for (const std::size_t end : levelEnds) {
        const bool emptyPart = end == levelStart; // a doubled separator
        levelStart = end + 1;
        if (end < root || emptyPart)
            continue;
        const std::string level(path.substr(0, end));
        if (IsFolder(level))
            continue;
        if (CreateDirectoryA(level.c_str(), nullptr)) {
            if (created)
                created->push_back(level);
        } else if (!IsFolder(level)) {
            return false;
        }
    }
    return IsFolder(std::string(path));
}

std::string_view ParentFolder(std::string_view path)
{
    const auto separators = CharacterOffsets(path, '\\');
    return separators.empty() ? std::string_view{} : path.substr(0, separators.back());
}

} // namespace platform::zip::detail
