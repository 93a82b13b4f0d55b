#include "setup/InstallFolder.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileChecks.h"
#include "platform/files/FileCommands.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/FolderPath.h"
#include "setup/FolderTextCheck.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"

namespace setup {
namespace {

using platform::Text;

constexpr int kEditContent = platform::uikit::editbox_ex::kContent;
constexpr int kProgressPosition = platform::uikit::progressbar_ex::kPosition;

// The edit box's content, read anew each time: the writes in between change it.
Text FolderText()
{
    return platform::ReadProperty(编辑框EX1, kEditContent).AsText();
}

// A partial path without its trailing backslash.
Text LevelPath(const Text& partialPath)
{
    return platform::TextLeft(partialPath, platform::TextLength(partialPath) - 1);
}

// Tells the user that the folder cannot be used; the caller stops there.
int RefuseFolder()
{
    platform::WriteProperty(进度条EX1, kProgressPosition, 0);
    platform::ShowMessageBox(kInvalidPathMessage, 0, kSorryTitle);
    return 0;
}

} // namespace

int PrepareInstallFolder(std::vector<Text>* madeFolders)
{
    using namespace platform;
    const Text backslash("\\");

    // "C:\a\ " ends in a space, so it gets a second backslash, which the full-path form drops.
    if (!EndsInSeparator(FolderText()))
        WriteProperty(编辑框EX1, kEditContent, JoinTexts(TrimSpaces(FolderText()), backslash));
    WriteProperty(编辑框EX1, kEditContent, TrimSpaces(FolderText()));
    // An empty or relative text would install beside this program or at the root of
    // whatever drive is current; a missing drive or a forbidden character could never
    // hold the files. What is installed, shown and recorded is the folder's normal form.
    const Text normal = NormalFolder(FolderText());
    if (normal.empty())
        return RefuseFolder();
    WriteProperty(编辑框EX1, kEditContent, normal);

    std::vector<Text> made;
    const TextArray levels = SplitText(FolderText(), backslash);
    Text partialPath;
    for (int i = 1; i <= levels.Count(); ++i) {
        partialPath = JoinTexts(partialPath, levels.Item(i), backslash);
        if (i == 1)
            continue; // the drive, checked above
        const Text level = LevelPath(partialPath);
        if (FileExists(level) && IsFolder(level))
            continue;
        // A file of that name could hold nothing; a level that cannot be made, neither.
        if (FileExists(level) || !CreateFolder(level)) {
            RemoveMadeFolders(made);
            return RefuseFolder();
        }
        made.push_back(level);
    }
    if (madeFolders)
        madeFolders->insert(madeFolders->end(), made.begin(), made.end());
    return 1;
}

void RemoveMadeFolders(const std::vector<Text>& madeFolders)
{
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
        platform::RemoveEmptyFolder(*folder);
}

} // namespace setup
