#include "platform/extcontrols/TransparentLabel.h"

#include "platform/runtime/HostWindow.h"
#include "platform/uikit/GdiHandles.h"

namespace platform::extcontrols {

namespace p = transparent_label;

void TransparentLabel::RegisterWindowClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    ::RegisterClassA(&windowClass); // a second registration fails harmlessly
}

TransparentLabel::TransparentLabel(ControlSetup setup) : Control(std::move(setup))
{
    const RECT r = HostBounds();
    hwnd_ = CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, Host().Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(Number())),
                            GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    MakeFont();
}

TransparentLabel::~TransparentLabel()
{
    if (IsWindow(hwnd_)) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void TransparentLabel::MakeFont()
{
    font_.reset(CreateFontA(-height_, 0, 0, 0, weight_, FALSE, FALSE, FALSE, static_cast<BYTE>(charset_),
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                            face_.c_str()));
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void TransparentLabel::SetBounds(const RECT& bounds)
{
    Control::SetBounds(bounds);
    const RECT r = HostBounds();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

Value TransparentLabel::ReadCommon(int index) const
{
    if (index == kVisible)
        return Value(IsWindowVisible(hwnd_) != FALSE || (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0);
    if (index == kDisabled)
        return Value(IsWindowEnabled(hwnd_) == FALSE);
    return Control::ReadCommon(index);
}

void TransparentLabel::WriteCommon(int index, const Value& value)
{
    if (index == kVisible) {
        ShowWindow(hwnd_, value.AsInt() ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (index == kDisabled) {
        EnableWindow(hwnd_, value.AsInt() == 0);
        return;
    }
    Control::WriteCommon(index, value);
}

Value TransparentLabel::ReadOwn(int index) const
{
    switch (index) {
    case p::kText: return Value(text_);
    case p::kTextColour: return Value(static_cast<int>(colour_));
    case p::kFontFace: return Value(face_);
    case p::kFontHeight: return Value(height_);
    case p::kFontWeight: return Value(weight_);
    case p::kCharset: return Value(charset_);
    default: return Control::ReadOwn(index);
    }
}

void TransparentLabel::WriteOwn(int index, const Value& value)
{
    switch (index) {
    case p::kText:
        text_ = value.AsText();
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case p::kTextColour:
        colour_ = static_cast<COLORREF>(value.AsInt());
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case p::kFontFace: face_ = value.AsText(); MakeFont(); break;
    case p::kFontHeight: height_ = value.AsInt(); MakeFont(); break;
    case p::kFontWeight: weight_ = value.AsInt(); MakeFont(); break;
    case p::kCharset: charset_ = value.AsInt(); MakeFont(); break;
    default: Control::WriteOwn(index, value); break;
    }
}

void TransparentLabel::Paint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    {
        uikit::MemoryDc buffer(CreateCompatibleDC(target));
        uikit::BitmapHandle bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
        uikit::Selection selectedBitmap(buffer.get(), bitmap.get());

        // The parent's background under the label, then the text over it.
        POINT origin{0, 0};
        MapWindowPoints(hwnd_, GetParent(hwnd_), &origin, 1);
        SetViewportOrgEx(buffer.get(), -origin.x, -origin.y, nullptr);
        SendMessageA(GetParent(hwnd_), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer.get()),
                     PRF_CLIENT | PRF_ERASEBKGND);
        SetViewportOrgEx(buffer.get(), 0, 0, nullptr);

        uikit::Selection selectedFont(buffer.get(), font_.get());
        SetBkMode(buffer.get(), TRANSPARENT);
        SetTextColor(buffer.get(), colour_);
        RECT box = client;
        DrawTextA(buffer.get(), text_.c_str(), static_cast<int>(text_.size()), &box,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        BitBlt(target, 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &paint);
}

LRESULT CALLBACK TransparentLabel::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* label = reinterpret_cast<TransparentLabel*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (label) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            label->Paint();
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace platform::extcontrols
