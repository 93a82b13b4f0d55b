#include "setup/Handlers.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/extcontrols/TransparentLabel.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/InstallationBusy.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"
#include "setup/ProgramStartup.h"

#include <windows.h>

namespace setup {
namespace {

using namespace platform;
using namespace platform::uikit;

constexpr int kPanelClosedHeight = 330;
constexpr int kPanelOpenHeight = 400;

Text FolderText() { return ReadProperty(编辑框EX1, editbox_ex::kContent).AsText(); }

void ShowFolderInLabel() { WriteProperty(标签EX1, label_ex::kText, FolderText()); }

BOOL PathIsDirectory(const Text& path)
{
    return ExternalFunction<BOOL WINAPI(LPCSTR)>(kPathIsDirectory)(path.c_str());
}

bool LicenceAccepted() { return ReadProperty(选择框EX1, choicebox_ex::kTicked).AsInt() == 1; }

} // namespace

void OnFolderEditChanged() { ShowFolderInLabel(); }

void OnBrowseButtonClicked()
{
    // A cancelled browser, or an item with no place in the file system, leaves the
    // folder, the label and the install button as they were.
    const Text chosen = BrowseForFolder("请选择安装路径", true);
    if (chosen.empty())
        return;
    WriteProperty(编辑框EX1, editbox_ex::kContent, chosen);
    ShowFolderInLabel();
    // Consent comes from the licence box alone: browsing never enables the button without it.
    WriteProperty(按钮EX1, button_ex::kDisabled, LicenceAccepted() ? 0 : 1);
    if (PathIsDirectory(FolderText()))
        return;
    ShowMessageBox(kInvalidPathMessage, 0, kSorryTitle);
    WriteProperty(按钮EX1, button_ex::kDisabled, 1);
}

void OnPanelLinkReleased(std::int32_t, std::int32_t)
{
    if (InstallationRunning()) // the panel would offer to change the folder being written to
        return;
    // The window's height is the panel's state: 330 closed, 400 open.
    if (ReadProperty(主窗口, kHeight).AsInt() == kPanelClosedHeight) {
        WriteProperty(主窗口, kHeight, kPanelOpenHeight);
        WriteProperty(编辑框EX1, editbox_ex::kContent, ReadProperty(标签EX1, label_ex::kText).AsText());
    } else {
        WriteProperty(主窗口, kHeight, kPanelClosedHeight);
    }
    BringToTop(透明标签1);
    WriteProperty(透明标签1, extcontrols::transparent_label::kText, "Qelvo进销存");
}

} // namespace setup
