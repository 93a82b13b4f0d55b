#include "setup/InstallFolder.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileCommands.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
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

} // namespace

int PrepareInstallFolder()
{
    using namespace platform;
    const Text backslash("\\");

    // Only the last byte is looked at: "C:\a\ " ends in a space, so it gets a second backslash.
    if (CompareTexts(TextRight(FolderText(), 1), backslash) != 0)
        WriteProperty(编辑框EX1, kEditContent, JoinTexts(TrimSpaces(FolderText()), backslash));
    WriteProperty(编辑框EX1, kEditContent, TrimSpaces(FolderText()));

    const TextArray levels = SplitText(FolderText(), backslash);
    Text partialPath;
    for (int i = 1; i <= levels.Count(); ++i) {
        partialPath = JoinTexts(partialPath, levels.Item(i), backslash);
        if (i == 1)
            continue; // the drive (or first level) is taken as given
        if (FileExists(LevelPath(partialPath)) || CreateFolder(LevelPath(partialPath)))
            continue;
        WriteProperty(进度条EX1, kProgressPosition, 0);
        ShowMessageBox(kInvalidPathMessage, 0, kSorryTitle);
        return 0;
    }
    return 1;
}

} // namespace setup
