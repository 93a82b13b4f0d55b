/*
 * Registers window classes for child-window controls, creates each control's window on its host,
 * and routes WM_PAINT to the type's Paint. The window finds its control through GWLP_USERDATA, set
 * just after creation and cleared by Detach before destruction; messages arriving without it go to
 * DefWindowProcA.
 */
#include "platform/runtime/ChildWindowControl.h"

#include "platform/runtime/HostWindow.h"

namespace platform {

void ChildWindowControl::RegisterWindowClass(const char* className)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
}

ChildWindowControl::ChildWindowControl(ControlSetup setup, const char* className) : Control(std::move(setup))
{
    const RECT r = HostBounds();
    // The child identifier is the control's number.
    window_.reset(CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, Host().Handle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(Number())), GetModuleHandleA(nullptr),
                                  nullptr));
    // Messages sent during CreateWindowExA arrive before this, with no control, and get the
    // default handling.
    SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void ChildWindowControl::Detach(HWND hwnd)
{
    if (IsWindow(hwnd)) {
        // Cleared first, so messages sent while the window is destroyed no longer reach the
        // control.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
}

void ChildWindowControl::SetBounds(const RECT& bounds)
{
    Control::SetBounds(bounds); // moves the window too
    // The whole client area is painted anew at the new size.
    InvalidateRect(Handle(), nullptr, FALSE);
}

void ChildWindowControl::Repaint() const
{
    if (IsWindowVisible(Handle()))
        InvalidateRect(Handle(), nullptr, FALSE);
}

Value ChildWindowControl::ReadCommon(int index) const
{
    if (index == kVisible)
        return Value((GetWindowLongPtrA(Handle(), GWL_STYLE) & WS_VISIBLE) != 0);
    if (index == kDisabled)
        return Value(IsWindowEnabled(Handle()) == FALSE);
    return Control::ReadCommon(index);
}

LRESULT CALLBACK ChildWindowControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<ChildWindowControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (control) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            const PaintScope paint(hwnd);
            RECT client{};
            GetClientRect(hwnd, &client);
            control->Paint(paint.Dc(), client);
            return 0;
        }
        default:
            break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace platform
