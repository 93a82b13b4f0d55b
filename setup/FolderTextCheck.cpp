#include "setup/FolderTextCheck.h"

#include "platform/files/FileChecks.h"
#include "platform/text/TextCommands.h"

namespace setup {
namespace {

using platform::Text;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\" at the start: the drive's root, the only anchor a folder text may have. A
// relative text would land beside this program; a network path never gets past the
// level walk, whose second level is the root of the current drive.
bool StartsWithDriveRoot(const Text& folder)
{
    const std::string_view bytes = folder.view();
    return bytes.size() >= 3 && IsAsciiLetter(bytes[0]) && bytes[1] == ':' && bytes[2] == '\\';
}

// Besides what no file name may hold, "%": the shell reads %1, %L and the like as
// placeholders anywhere in the open command that names the installed program.
bool HoldsForbiddenCharacter(const Text& folder)
{
    for (const char* forbidden : {"*", "?", "\"", "<", ">", "|", "%"})
        if (platform::FindText(folder, forbidden) != 0)
            return true;
    return platform::FindText(folder, ":", 3) != 0; // only the drive's colon, at byte 2
}

} // namespace

bool NamesFolderOnExistingDrive(const Text& folder)
{
    return StartsWithDriveRoot(folder) && !HoldsForbiddenCharacter(folder) &&
           platform::IsFolder(platform::TextLeft(folder, 3));
}

} // namespace setup
