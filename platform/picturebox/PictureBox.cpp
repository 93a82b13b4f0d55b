#include "platform/picturebox/PictureBox.h"

#include "platform/imaging/Decode.h"
#include "platform/imaging/Resize.h"
#include "platform/runtime/HostWindow.h"

namespace platform::picturebox {

namespace p = picture_box;

void PictureBox::RegisterWindowClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    ::RegisterClassA(&windowClass); // a second registration fails harmlessly
}

void RegisterPictureBox(ControlTypeRegistry& registry)
{
    PictureBox::RegisterWindowClass();
    registry.RegisterControlType("PictureBox", [](ControlSetup setup) -> std::unique_ptr<Control> {
        return std::make_unique<PictureBox>(std::move(setup));
    });
}

PictureBox::PictureBox(ControlSetup setup) : Control(std::move(setup))
{
    const RECT r = HostBounds();
    hwnd_ = CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, Host().Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(Number())),
                            GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PictureBox::~PictureBox()
{
    if (IsWindow(hwnd_)) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void PictureBox::SetBounds(const RECT& bounds)
{
    Control::SetBounds(bounds);
    const RECT r = HostBounds();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

Value PictureBox::ReadCommon(int index) const
{
    if (index == kVisible)
        return Value((GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0);
    if (index == kDisabled)
        return Value(IsWindowEnabled(hwnd_) == FALSE);
    return Control::ReadCommon(index);
}

void PictureBox::WriteCommon(int index, const Value& value)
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

Value PictureBox::ReadOwn(int index) const
{
    switch (index) {
    case p::kImage: return Value(image_);
    case p::kBorder: return Value(border_);
    default: return Control::ReadOwn(index);
    }
}

void PictureBox::WriteOwn(int index, const Value& value)
{
    switch (index) {
    case p::kImage:
        image_.assign(value.AsBytes().begin(), value.AsBytes().end());
        scaled_.reset();
        break;
    case p::kBorder: border_ = value.AsInt(); break;
    default: Control::WriteOwn(index, value); return;
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
}

const imaging::Pixels* PictureBox::ScaledTo(int width, int height)
{
    if (scaled_ && scaled_->width == width && scaled_->height == height)
        return &*scaled_;
    scaled_.reset();
    if (auto decoded = imaging::DecodeImage(image_, width, height))
        scaled_ = imaging::Resize(*decoded, width, height);
    return scaled_ ? &*scaled_ : nullptr;
}

void PictureBox::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (const imaging::Pixels* pixels = image_.empty() ? nullptr : ScaledTo(client.right, client.bottom)) {
        const BITMAPINFO info = imaging::TopDownBitmapInfo(pixels->width, pixels->height);
        StretchDIBits(dc, 0, 0, pixels->width, pixels->height, 0, 0, pixels->width, pixels->height,
                      pixels->bgra.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
    if (border_ != 0)
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd_, &paint);
}

LRESULT CALLBACK PictureBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = reinterpret_cast<PictureBox*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (box) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            box->Paint();
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace platform::picturebox
