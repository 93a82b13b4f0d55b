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

} // namespace

void OnFolderEditChanged() { ShowFolderInLabel(); }

void OnBrowseButtonClicked()
{
    // A cancelled browser empties the box as well; the check below then rejects it.
    WriteProperty(编辑框EX1, editbox_ex::kContent, BrowseForFolder("请选择安装路径", true));
    ShowFolderInLabel();
    WriteProperty(按钮EX1, button_ex::kDisabled, 0);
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
