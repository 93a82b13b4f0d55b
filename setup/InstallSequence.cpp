#include "setup/Handlers.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileCommands.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/process/RunProgram.h"
#include "platform/registry/RegistryCommands.h"
#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "platform/specialfunctions/DelayWithEvents.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "platform/zip/ExtractZip.h"
#include "setup/FileTypeAssociation.h"
#include "setup/InstallFolder.h"
#include "setup/InstallPreflight.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"
#include "setup/ProgramResources.h"

namespace setup {
namespace {

using namespace platform;
using namespace platform::uikit;

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\kovrz\\";
constexpr char kMakerWebAddress[] = "https://www.qelvo.example/";
constexpr int kAnimationSteps = 50;
constexpr int kAnimationStep = 2;
constexpr int kAnimationPauseMs = 4;

Text Caption() { return ReadProperty(按钮EX1, button_ex::kCaption).AsText(); }

Text FolderText() { return ReadProperty(编辑框EX1, editbox_ex::kContent).AsText(); }

void WriteUninstallEntry(const Text& folder)
{
    const struct {
        const char* name;
        Text value;
    } values[] = {
        {"DisplayIcon", JoinTexts(folder, kMainProgramName)},
        {"DisplayName", "Qelvo进销存 V7.3"},
        {"DisplayVersion", "V7.3"},
        // Quoted: the system runs this line as it stands, and an unquoted path with
        // spaces would start the first program found at a shorter prefix of it.
        {"UninstallString", JoinTexts("\"", folder, kUninstallerName, "\"")},
        {"Publisher", "Qelvo软件"},
        {"URLInfoAbout", kMakerWebAddress},
    };
    for (const auto& value : values)
        WriteRegistryItem(kLocalMachine, JoinTexts(kUninstallKey, value.name), value.value);
}

// Fills the progress bar in 50 steps while the window stays responsive.
void PlayProgressAnimation()
{
    for (int step = 0; step < kAnimationSteps; ++step) {
        const int position = ReadProperty(进度条EX1, progressbar_ex::kPosition).AsInt();
        WriteProperty(进度条EX1, progressbar_ex::kPosition, position + kAnimationStep);
        DelayWithEvents(kAnimationPauseMs);
        ProcessEvents();
    }
}

void ShowFinishedState(const Text& folder)
{
    // The finished button starts the program from the folder it was installed to.
    WriteProperty(编辑框EX1, editbox_ex::kContent, folder);
    WriteProperty(按钮EX1, button_ex::kCaption, kFinishedCaption);
    WriteProperty(按钮EX1, button_ex::kDisabled, 0);
    WriteProperty(标签EX1, label_ex::kVisible, 0);
    WriteProperty(选择框EX1, choicebox_ex::kVisible, 0);
    WriteProperty(标签EX2, label_ex::kVisible, 0);
    WriteProperty(标签EX3, label_ex::kVisible, 0);
    WriteProperty(进度条EX1, progressbar_ex::kVisible, 0);
    WriteProperty(图片框EX1, picture_ex::kVisible, 0);
}

// Until the finished state, the folder this installation writes to stays as it is:
// the edit box and the browse button (in the closed panel, but the edit box may still
// have the keyboard focus) take no input.
void HoldFolder()
{
    WriteProperty(编辑框EX1, editbox_ex::kDisabled, 1);
    WriteProperty(按钮EX2, button_ex::kDisabled, 1);
}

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
