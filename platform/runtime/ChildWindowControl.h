#pragma once
// The base of controls that are real child windows of their host window, of a window
// class of their own: the window sits at the control's place, never has its
// background erased, and the type paints its whole client area. Visible and disabled
// are read from the window itself.
#include "platform/runtime/Control.h"
#include "platform/runtime/Win32Handles.h"

#include <windows.h>

namespace platform {

class ChildWindowControl : public Control {
public:
    // Registers the window class of a control type; a second registration fails harmlessly.
    static void RegisterWindowClass(const char* className);

    HWND Handle() const override { return window_.get(); }
    void SetBounds(const RECT& bounds) override;
    Value ReadCommon(int index) const override;

protected:
    // Creates the window, shown, at the control's place; the class must be registered.
    ChildWindowControl(ControlSetup setup, const char* className);

    // Paints the whole client area (0, 0 to client's right and bottom) on the paint DC.
    virtual void Paint(HDC dc, const RECT& client) = 0;
    // Has the window painted anew. A window out of view (its host not shown yet) is
    // painted whole once it shows: nothing to tell the system before.
    void Repaint() const;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The window forgets the control before it goes: it may still get messages meanwhile.
    static void Detach(HWND hwnd);

    // Gone already when the host window went first.
    UniqueHandle<HWND, Detach> window_;
};

} // namespace platform
