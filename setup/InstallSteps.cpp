#include "setup/InstallSteps.h"

#include "platform/registry/RegistryCommands.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "platform/specialfunctions/DelayWithEvents.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"

namespace setup {
namespace {

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\kovrz\\";
constexpr char kMakerWebAddress[] = "https://www.qelvo.example/";
constexpr int kAnimationSteps = 50;
constexpr int kAnimationStep = 2;
constexpr int kAnimationPauseMs = 4;

} // namespace

using namespace platform;
using namespace platform::uikit;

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

} // namespace setup
