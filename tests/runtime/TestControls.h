#pragma once
// Control types for the runtime's tests, registered by TestControlsLibrary:
//   TestBox      drawn on the window's surface (no window of its own). Stores any
//                own property; tries to raise event 7 while it is built and event 8
//                whenever the program writes one of its properties.
//   TestChild    a child window of its own; counts the left-button presses it receives.
//   TestEscEdit  an edit child window that claims the Esc key.
// The types also try to disturb the load: TestBox resizes its host while it is built.
#include "platform/runtime/HostWindow.h"
#include "platform/runtime/SupportLibrary.h"

#include <map>

namespace runtime_test {

class TestControlsLibrary final : public platform::SupportLibrary {
public:
    void Start(platform::ControlTypeRegistry& registry) override;
    void End() override { ++endNotices; }
    int endNotices = 0;
};

// The window of a live TestChild or TestEscEdit, by window number and control number.
HWND ChildWindowOf(int window, int control);
// Left-button presses that reached a TestChild's own window procedure.
int PressesReceived(int window, int control);

} // namespace runtime_test
