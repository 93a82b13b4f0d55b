/*
 * Passes the call to MessageBoxA, adding MB_TASKMODAL to whatever flags the caller gives.
 */
#include "platform/dialogs/MessageBox.h"

#include <windows.h>

namespace platform {

int ShowMessageBox(const Text& text, unsigned flags, const Text& title)
{
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), flags | MB_TASKMODAL);
}

} // namespace platform
