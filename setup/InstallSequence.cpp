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

#include <vector>

namespace setup {
namespace {

using namespace platform;
using namespace platform::uikit;

Text Caption() { return ReadProperty(按钮EX1, button_ex::kCaption).AsText(); }

Text FolderText() { return ReadProperty(编辑框EX1, editbox_ex::kContent).AsText(); }

// What an installation has put on disk so far, that a failure takes away again.
struct MadeSoFar {
    std::vector<Text> folders; // the install folder's levels made for it, outermost first
    Text archive;              // the archive file, once this installation wrote it
};

// A failed installation leaves the disk as it was: it removes the archive file and the
// folders it made, writes no shortcut, association or uninstall entry, and ends with an
// exit code that tells a calling script so.
[[noreturn]] void FailInstallation(const Text& message, const MadeSoFar& made)
{
    constexpr int kInstallationFailed = 1;
    if (!made.archive.empty())
        RemoveFile(made.archive);
    RemoveMadeFolders(made.folders);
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
    MadeSoFar made;
    const int prepared = PrepareInstallFolder(&made.folders);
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
        FailInstallation(ArchiveWriteProblem(folder, archiveBytes.size()), made);
    made.archive = archive;
    if (const Text problem = ProblemBeforeExtracting(archive, folder); !problem.empty())
        FailInstallation(problem, made);
    zip::ExtractFailure failure = zip::ExtractFailure::kNone;
    if (zip::ExtractZip(ZIP压缩1, archive, folder, {}, &failure) != zip::kExtracted)
        FailInstallation(ExtractionProblem(failure), made);

    WriteProperty(进度条EX1, progressbar_ex::kMaximum, 100);
    ProcessEvents();
    PlayProgressAnimation();

    // Saved over the old shortcut, never deleted first: the user keeps one throughout. The
    // product starts in its own folder, as from the finished button.
    CreateShortcut(JoinTexts(GetSpecialFolder(kDesktopFolder), kShortcutName), JoinTexts(folder, kMainProgramName),
                   folder);
    RegisterFileType(JoinTexts(folder, kMainProgramName), "jqz", JoinTexts(folder, kMainProgramName), 1);
    WriteUninstallEntry(folder);

    ShowFinishedState(folder);
    RemoveFile(archive);
}

} // namespace setup
