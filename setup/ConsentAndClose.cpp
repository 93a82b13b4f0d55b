#include "setup/Handlers.h"

#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Runtime.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/InstallationBusy.h"
#include "setup/LicenceWindow.h"
#include "setup/MainWindow.h"
#include "setup/ProgramResources.h"

#include <windows.h>

namespace setup {
namespace {

using namespace platform::uikit;

void ShowClosePicture(const char* image)
{
    platform::WriteProperty(图片框EX1, picture_ex::kImage, platform::ByteBlock::FromResource(image));
}

} // namespace

void OnAgreeBoxClicked()
{
    // The box was ticked to start the installation; it stays so until the end.
    if (InstallationRunning()) {
        platform::WriteProperty(选择框EX1, choicebox_ex::kTicked, 1);
        return;
    }
    // The box has already flipped for this click; the button follows it alone.
    const bool ticked = platform::ReadProperty(选择框EX1, choicebox_ex::kTicked).AsInt() == 1;
    platform::WriteProperty(按钮EX1, button_ex::kDisabled, ticked ? 0 : 1);
}

void OnTitleLabelMouseDown(std::int32_t, std::int32_t, std::int32_t)
{
    // The system's move loop follows the pointer and returns when the button is released.
    platform::SendWindowMessage(主窗口, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void OnClosePictureMouseEnter(std::int32_t, std::int32_t) { ShowClosePicture(kCloseHoverImage); }

void OnClosePictureMouseLeave(std::int32_t, std::int32_t) { ShowClosePicture(kCloseNormalImage); }

void OnClosePictureMouseDown(std::int32_t, std::int32_t) { ShowClosePicture(kCloseHoverImage); }

void OnClosePictureMouseUp(std::int32_t, std::int32_t)
{
    if (!InstallationRunning()) // ending now would leave the files half written
        platform::EndProgram(0);
}

void OnLicenceLinkReleased(std::int32_t, std::int32_t)
{
    platform::LoadWindow(licence::kLicenceWindow, kMainWindow, true);
}

} // namespace setup
