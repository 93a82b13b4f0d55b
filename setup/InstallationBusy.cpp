#include "setup/InstallationBusy.h"

#include "platform/runtime/Runtime.h"
#include "platform/text/TextCommands.h"
#include "platform/uikit/PropertyNumbers.h"
#include "setup/Handlers.h"
#include "setup/MainWindow.h"
#include "setup/Product.h"

namespace setup {

bool InstallationRunning()
{
    const platform::Text caption = platform::ReadProperty(按钮EX1, platform::uikit::button_ex::kCaption).AsText();
    return platform::CompareTexts(caption, kInstallingCaption) == 0;
}

std::int32_t OnMainWindowCloseQuery()
{
    // Esc and the system's close would end the program with the files half written.
    return InstallationRunning() ? 0 : 1;
}

} // namespace setup
