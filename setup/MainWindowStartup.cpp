#include "setup/Handlers.h"

#include "platform/files/FileCommands.h"
#include "platform/files/IniFile.h"
#include "platform/osfunctions/OsFunctions.h"
#include "platform/runtime/ByteBlock.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/FolderPath.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"
#include "setup/ProgramResources.h"

namespace setup {
namespace {

using namespace platform;
using namespace platform::uikit;

// Read anew for every test: nothing holds the INI file open between reads.
Text EarlierInstallFolder() { return ReadIniValue(kProductIniFile, kProductIniSection, kProductIniKey); }

// An earlier folder is taken unless it is empty, the desktop, or one of the product's
// own data folders; the comparisons are exact, byte for byte.
bool TakesEarlierInstallFolder()
{
    if (CompareTexts(EarlierInstallFolder(), "") == 0)
        return false;
    if (CompareTexts(EarlierInstallFolder(), GetSpecialFolder(kDesktopFolder)) == 0)
        return false;
    if (CompareTexts(EarlierInstallFolder(), "C:\\Qelvo软件\\Qelvo进销存\\") == 0)
        return false;
    if (CompareTexts(EarlierInstallFolder(), "C:\\Qelvo软件\\") == 0)
        return false;
    return true;
}

// The main program's place in a folder as the window shows it: the preset folder has no
// trailing backslash, an INI value may have one.
Text MainProgramIn(const Text& folder)
{
    return JoinTexts(folder, EndsInSeparator(folder) ? "" : "\\", kMainProgramName);
}

} // namespace

void OnMainWindowCreated()
{
    WriteProperty(进度条EX1, progressbar_ex::kVisible, false);
    WriteProperty(主窗口, kHeight, 330);
    WriteProperty(图片框EX1, picture_ex::kImage, ByteBlock::FromResource(kCloseNormalImage));

    if (TakesEarlierInstallFolder()) {
        WriteProperty(标签EX1, label_ex::kText, EarlierInstallFolder());
        WriteProperty(编辑框EX1, editbox_ex::kContent, ReadProperty(标签EX1, label_ex::kText).AsText());
    }

    // An upgrade is offered for the product in the folder that the window now shows, the
    // earlier install folder where it was taken, else the preset one.
    if (FileExists(MainProgramIn(ReadProperty(标签EX1, label_ex::kText).AsText())))
        WriteProperty(按钮EX1, button_ex::kCaption, kUpgradeCaption);
}

} // namespace setup
