#include "setup/Handlers.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileCommands.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/process/RunProgram.h"
#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/zip/ExtractZip.h"
#include "setup/FileTypeAssociation.h"
#include "setup/InstallFolder.h"
#include "setup/InstallPreflight.h"
#include "setup/InstallSteps.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"
#include "setup/ProgramResources.h"

namespace setup {
namespace {

using namespace platform;
using namespace platform::uikit;

Text Caption() { return ReadProperty(按钮EX1, button_ex::kCaption).AsText(); }

Text FolderText() { return ReadProperty(编辑框EX1, editbox_ex::kContent).AsText(); }

// A failed installation removes the archive file, writes no shortcut, association or
// uninstall entry, and ends with an exit code that tells a calling script so.
[[noreturn]] void FailInstallation(const Text& message, const Text& archive)
{
    constexpr int kInstallationFailed = 1;
    RemoveFile(archive);
    ShowMessageBox(message, 0, kSorryTitle);
    EndProgram(kInstallationFailed);
}

// Once the installation proper has begun, the installed program is started instead.
void StartInstalledProgramAndEnd()
{
    // It works in its own folder, not in wherever this program was started from.
    const Text folder = FolderText();
    RunProgram(JoinTexts(folder, kMainProgramName), folder);
    EndProgram(0);
}

} // namespace

void OnInstallButtonClicked()
{
    if (CompareTexts(Caption(), kInstallCaption) != 0 && CompareTexts(Caption(), kUpgradeCaption) != 0)
        StartInstalledProgramAndEnd();

    WriteProperty(进度条EX1, progressbar_ex::kVisible, 1);
    const int prepared = PrepareInstallFolder();
    WriteProperty(主窗口, kHeight, 330);
    if (prepared == 0)
        return;

    WriteProperty(按钮EX1, button_ex::kCaption, kInstallingCaption);
    WriteProperty(按钮EX1, button_ex::kDisabled, 1);
    HoldFolder();

    // One installation, one folder: the text prepared above.
    const Text folder = FolderText();
    const Text archive = JoinTexts(folder, kArchiveFileName);

    const ByteBlock archiveBytes = ByteBlock::FromResource(kProductArchive);
    if (!WriteBytesToFile(archive, archiveBytes))
        FailInstallation(ArchiveWriteProblem(folder, archiveBytes.size()), archive);
    if (const Text problem = ProblemBeforeExtracting(archive, folder); !problem.empty())
        FailInstallation(problem, archive);
    if (zip::ExtractZip(ZIP压缩1, archive, folder) != zip::kExtracted)
        FailInstallation(kProductInUseMessage, archive);

    WriteProperty(进度条EX1, progressbar_ex::kMaximum, 100);
    ProcessEvents();
    PlayProgressAnimation();

    // Saved over the old shortcut, never deleted first: the user keeps one throughout.
    CreateShortcut(JoinTexts(GetSpecialFolder(kDesktopFolder), kShortcutName), JoinTexts(folder, kMainProgramName));
    RegisterFileType(JoinTexts(folder, kMainProgramName), "jqz", JoinTexts(folder, kMainProgramName), 1);
    WriteUninstallEntry(folder);

    ShowFinishedState(folder);
    RemoveFile(archive);
}

} // namespace setup
