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
    // The finished button starts the program from the folder it was installed to, even
    // if the panel link or the edit box changed the folder text meanwhile.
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

    // One installation, one folder: the text prepared above. Events let through later
    // (the panel link, the edit box, the browse button) may change the edit box, but
    // not where this installation puts its files.
    const Text folder = FolderText();
    const Text archive = JoinTexts(folder, kArchiveFileName);

    WriteBytesToFile(archive, ByteBlock::FromResource(kProductArchive));
    if (zip::ExtractZip(ZIP压缩1, archive, folder) == zip::kExtractFailed) {
        ShowMessageBox("安装失败，可能是Qelvo进销存软件正在运行，请先将Qelvo进销存退出后再试！", 0, kSorryTitle);
        EndProgram(0);
    }

    WriteProperty(进度条EX1, progressbar_ex::kMaximum, 100);
    RemoveFile(JoinTexts(GetSpecialFolder(kDesktopFolder), kShortcutName, ".lnk"));
    ProcessEvents();
    PlayProgressAnimation();

    CreateShortcut(JoinTexts(GetSpecialFolder(kDesktopFolder), kShortcutName), JoinTexts(folder, kMainProgramName));
    RegisterFileType(JoinTexts(folder, kMainProgramName), "jqz", JoinTexts(folder, kMainProgramName), 1);
    WriteUninstallEntry(folder);

    ShowFinishedState(folder);
    RemoveFile(archive);
}

} // namespace setup
