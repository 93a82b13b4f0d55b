#include "setup/FolderTextCheck.h"

#include "platform/files/FileChecks.h"
#include "platform/text/TextCommands.h"
#include "setup/FolderPath.h"

#include <string_view>

namespace setup {
namespace {

using platform::Text;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\" or "X:/" at the start: the drive's root, the only anchor a folder text may have.
// A relative text would land beside this program; a network path is no folder to make
// level by level.
bool StartsWithDriveRoot(const Text& folder)
{
    const std::string_view bytes = folder.view();
    return bytes.size() >= 3 && IsAsciiLetter(bytes[0]) && bytes[1] == ':' && (bytes[2] == '\\' || bytes[2] == '/');
}

// The shell replaces "%" followed by one of these in an open command (%1, %*, %~2, %L,
// %W...) and "%%" by a lone "%": the command would then name another program. A "%"
// before anything else stays as it is. "%" is never the second byte of a GBK character,
// so a byte-wise look finds exactly the real ones.
bool HoldsShellPlaceholder(std::string_view folder)
{
    constexpr std::string_view kReplaced = "0123456789*~%DdHhIiLlSsUuVvWw";
    for (std::size_t at = folder.find('%'); at != std::string_view::npos; at = folder.find('%', at + 1)) {
        if (at + 1 < folder.size() && kReplaced.find(folder[at + 1]) != std::string_view::npos)
            return true;
    }
    return false;
}

// What no path may hold (found character by character), and the placeholders.
bool HoldsForbiddenCharacter(const Text& folder)
{
    for (const char* forbidden : {"*", "?", "\"", "<", ">", "|"})
        if (platform::FindText(folder, forbidden) != 0)
            return true;
    return platform::FindText(folder, ":", 3) != 0 || HoldsShellPlaceholder(folder.view());
}

} // namespace

Text NormalFolder(const Text& folder)
{
    if (!StartsWithDriveRoot(folder) || HoldsForbiddenCharacter(folder))
        return {};
    const Text normal = platform::FullPath(folder);
    if (normal.empty() || HoldsForbiddenCharacter(normal) || !platform::IsFolder(platform::TextLeft(normal, 3)))
        return {};
    return platform::JoinTexts(normal, EndsInSeparator(normal) ? "" : "\\");
}

} // namespace setup
