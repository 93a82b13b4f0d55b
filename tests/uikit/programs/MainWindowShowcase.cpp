// The main window as the setup program's template builds it, for screenshots:
// MainWindowShowcase.exe [height [folder text]]. Its routines give the window its
// first look (progress bar hidden, the height, the close picture's images, the folder
// text in the label and the edit box); every other event of the template is bound to
// a routine that does nothing.
#include "KitRuntime.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Runtime.h"
#include "platform/uikit/PropertyNumbers.h"

#include <cstdlib>

namespace {

using platform::ControlRef;
using platform::WriteProperty;
namespace kit = platform::uikit;

constexpr ControlRef kWindow{1, 99}, kProgress{1, 1}, kFolderEdit{1, 5}, kClosePicture{1, 8}, kFolderLabel{1, 12};

int g_height = 330;
const char* g_folder = nullptr;

void ShowImage(const char* block)
{
    WriteProperty(kClosePicture, kit::picture_ex::kImage, platform::ByteBlock::FromResource(block));
}

void Created()
{
    WriteProperty(kProgress, kit::progressbar_ex::kVisible, 0);
    WriteProperty(kWindow, platform::kHeight, g_height);
    ShowImage("CLOSE_NORMAL");
    if (g_folder) {
        WriteProperty(kFolderLabel, kit::label_ex::kText, g_folder);
        WriteProperty(kFolderEdit, kit::editbox_ex::kContent, g_folder);
    }
}

void Nothing() {}
void NothingWith(std::int32_t, std::int32_t) {}
void NothingWith3(std::int32_t, std::int32_t, std::int32_t) {}
void Hover(std::int32_t, std::int32_t) { ShowImage("CLOSE_HOVER"); }
void Normal(std::int32_t, std::int32_t) { ShowImage("CLOSE_NORMAL"); }

} // namespace

int ProgramEntry()
{
    if (__argc > 1)
        g_height = std::atoi(__argv[1]);
    if (__argc > 2)
        g_folder = __argv[2];
    using platform::Routine;
    static const platform::NamedRoutine routines[] = {
        Routine("OnMainWindowCreated", Created),
        Routine("OnMainWindowCloseQuery", Nothing),
        Routine("OnInstallButtonClicked", Nothing),
        Routine("OnPanelLinkReleased", NothingWith),
        Routine("OnFolderEditChanged", Nothing),
        Routine("OnBrowseButtonClicked", Nothing),
        Routine("OnAgreeBoxClicked", Nothing),
        Routine("OnTitleLabelMouseDown", NothingWith3),
        Routine("OnClosePictureMouseEnter", Hover),
        Routine("OnClosePictureMouseLeave", Normal),
        Routine("OnClosePictureMouseDown", Hover),
        Routine("OnClosePictureMouseUp", NothingWith),
        Routine("OnLicenceLinkReleased", NothingWith),
    };
    kit_test::StartKitRuntime("MAIN_TEMPLATES", routines);
    platform::LoadFirstWindow(1);
    platform::RunMessageLoop();
    return 0;
}
