#include "setup/Handlers.h"

#include "platform/runtime/Control.h"
#include "platform/runtime/Runtime.h"
#include "setup/LicenceWindow.h"

namespace setup {

// Keeps the licence text 16 pixels from the left, right and bottom edges and 48 from
// the top (18 below the 30-pixel caption band), whatever the window's size.
void OnLicenceWindowResized()
{
    using namespace platform;
    WriteProperty(licence::编辑框EX1, kLeft, 16);
    WriteProperty(licence::编辑框EX1, kTop, 48);
    WriteProperty(licence::编辑框EX1, kHeight, ReadProperty(licence::许可窗口, kHeight).AsInt() - 64);
    WriteProperty(licence::编辑框EX1, kWidth, ReadProperty(licence::许可窗口, kWidth).AsInt() - 32);
}

} // namespace setup
