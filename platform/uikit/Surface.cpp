#include "platform/uikit/Surface.h"

#include "platform/imaging/Pixels.h"
#include "platform/runtime/Win32Handles.h"
#include "platform/uikit/EditBox.h"
#include "platform/uikit/KitControl.h"
#include "platform/uikit/WindowFrame.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::uikit {

struct Surface::Buffer {
    int width = 0;
    int height = 0;
    MemoryDc dc;
    BitmapHandle dib;
    std::uint8_t* bits = nullptr;
    std::unique_ptr<Selection> selection;
    std::unique_ptr<Gdiplus::Bitmap> bitmap; // over the DIB's bits; members go in reverse order

    Buffer(int w, int h) : width(w), height(h), dc(CreateCompatibleDC(nullptr))
    {
        const BITMAPINFO info = imaging::TopDownBitmapInfo(w, h); // top-down: the stride is positive
        void* dibBits = nullptr;
        dib.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &dibBits, nullptr, 0));
        if (!dc || !dib || !dibBits)
            return;
        bits = static_cast<std::uint8_t*>(dibBits);
        selection = std::make_unique<Selection>(dc.get(), dib.get());
        bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, w * 4, PixelFormat32bppPARGB, bits);
    }
    bool Ready() const { return bitmap && bitmap->GetLastStatus() == Gdiplus::Ok; }
};

Surface::Surface(HostWindow& host) : host_(host)
{
    // Child windows (the edit boxes' edit controls, labels, pictures) paint themselves:
    // the surface leaves their places alone instead of painting under them first.
    HWND hwnd = host_.Handle();
    SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | WS_CLIPCHILDREN);
    host_.AddMessageFilter(this);
}

Surface::~Surface()
{
    host_.RemoveMessageFilter(this);
}

void Surface::Forget(const KitControl* control)
{
    if (hovered_ == control)
        hovered_ = nullptr;
    if (pressed_ == control)
        pressed_ = nullptr;
}

void Surface::RemoveEditBox(const EditBox* box)
{
    std::erase(editBoxes_, box);
}

void Surface::Invalidate(const RECT& area)
{
    // After the window is gone (its controls outlive it a little) there is nothing to paint.
    if (IsRectEmpty(&area) || !Handle())
        return;
    UnionRect(&dirty_, &dirty_, &area);
    // A hidden window is painted whole when it is shown: while it is built and set up
    // the system need not be told of every change.
    if (IsWindowVisible(Handle()))
        RedrawWindow(Handle(), &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Surface::InvalidateAll()
{
    Invalidate(ClientRectOf(Handle()));
}

void Surface::LayoutChanged()
{
    if (!Handle())
        return;
    for (EditBox* box : editBoxes_)
        box->PlaceWindow();
}

KitControl* Surface::ControlAt(POINT client, bool withFrame) const
{
    // Template order is top to bottom: the first control that was built last lies on top.
    for (const auto& control : host_.Controls()) {
        auto* kit = dynamic_cast<KitControl*>(control.get());
        if (!kit || kit == static_cast<KitControl*>(frame_))
            continue;
        if (kit->Shown() && !kit->PassesClicks() && kit->HitTest(client))
            return kit;
    }
    if (withFrame && frame_ && frame_->Shown())
        return frame_;
    return nullptr;
}

KitControl* Surface::InputTargetAt(POINT client) const
{
    KitControl* control = ControlAt(client, true);
    return control && control->TakesInput() ? control : nullptr;
}

Control* Surface::SurfaceControlAt(POINT client) const
{
    // Like a disabled window, a disabled control takes no press, not even the runtime's.
    return InputTargetAt(client);
}

bool Surface::EnsureBuffer()
{
    const RECT client = ClientRectOf(Handle());
    const int width = std::max<int>(1, client.right);
    const int height = std::max<int>(1, client.bottom);
    if (!buffer_ || buffer_->width != width || buffer_->height != height) {
        buffer_ = std::make_unique<Buffer>(width, height);
        dirty_ = RECT{0, 0, width, height};
    }
    return buffer_->Ready();
}

void Surface::RenderDirty()
{
    RECT area{};
    const RECT all = ClientRectOf(Handle());
    if (IntersectRect(&area, &dirty_, &all))
        Render(area);
    dirty_ = RECT{};
}

void Surface::PaintControl(Canvas& canvas, KitControl& control)
{
    const RECT host = control.HostBounds();
    const Gdiplus::Rect bounds = ToRect(host);
    const int opacity = control.Opacity();
    if (opacity <= 0 || bounds.Width <= 0 || bounds.Height <= 0)
        return;
    if (opacity >= 255) {
        control.Paint(canvas, bounds);
        return;
    }
    // A see-through control: paint it into a layer of its own, scale the layer's
    // premultiplied pixels by the opacity (integers: no colour matrix to run per pixel),
    // then lay it over.
    imaging::Pixels layer{bounds.Width, bounds.Height,
                          std::vector<std::uint8_t>(static_cast<std::size_t>(bounds.Width) * bounds.Height * 4)};
    {
        Gdiplus::Bitmap bitmap(bounds.Width, bounds.Height, bounds.Width * 4, PixelFormat32bppPARGB,
                               layer.bgra.data());
        Gdiplus::Graphics& graphics = canvas.Graphics();
        Gdiplus::Graphics layerGraphics(&bitmap);
        layerGraphics.SetSmoothingMode(graphics.GetSmoothingMode());
        layerGraphics.SetTextRenderingHint(graphics.GetTextRenderingHint());
        layerGraphics.SetInterpolationMode(graphics.GetInterpolationMode());
        layerGraphics.TranslateTransform(static_cast<float>(-bounds.X), static_cast<float>(-bounds.Y));
        Canvas layerCanvas(layerGraphics, layer.bgra.data(), bounds.Width, bounds.Height, POINT{host.left, host.top});
        layerCanvas.SetClip(host);
        control.Paint(layerCanvas, bounds);
        layerGraphics.Flush(Gdiplus::FlushIntentionSync);
    }
    for (std::uint8_t& value : layer.bgra)
        value = static_cast<std::uint8_t>((value * opacity + 127) / 255);
    canvas.Blend(layer, host.left, host.top);
}

void Surface::Render(const RECT& area)
{
    // The frame's opaque skin goes in as plain rows of pixels, the rest through GDI+.
    GdiFlush(); // GDI is done with the buffer's bits
    if (!(frame_ && frame_->Shown() && frame_->PaintBackground(buffer_->bits, area))) {
        FillRect(buffer_->dc.get(), &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        GdiFlush();
    }

    Gdiplus::Graphics graphics(buffer_->bitmap.get());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear); // images come scaled already
    Canvas canvas(graphics, buffer_->bits, buffer_->width, buffer_->height, POINT{0, 0});
    canvas.SetClip(area);
    if (frame_ && frame_->Shown())
        PaintControl(canvas, *frame_);

    const auto& controls = host_.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* kit = dynamic_cast<KitControl*>(it->get());
        if (!kit || kit == static_cast<KitControl*>(frame_) || !kit->Shown())
            continue;
        RECT visible = kit->VisibleRect();
        if (!IntersectRect(&visible, &visible, &area))
            continue;
        canvas.SetClip(visible);
        PaintControl(canvas, *kit);
    }
}

void Surface::OnMouseMove(POINT point)
{
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    SetHovered(InputTargetAt(point), point);
    if (hovered_)
        hovered_->MouseMoved(point);
}

void Surface::SetHovered(KitControl* control, POINT point)
{
    if (hovered_ == control)
        return;
    KitControl* left = std::exchange(hovered_, control);
    if (left)
        left->MouseLeft();
    if (control)
        control->MouseEntered(point);
}

void Surface::OnMouseLeave()
{
    trackingLeave_ = false;
    // The notice may come late, with the pointer back over the client area: then it
    // counts as a move. Anywhere else (another window, the caption band) it has left.
    POINT cursor{};
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) == Handle() &&
        SendMessageA(Handle(), WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y)) == HTCLIENT) {
        ScreenToClient(Handle(), &cursor);
        OnMouseMove(cursor);
        return;
    }
    SetHovered(nullptr, {});
}

void Surface::OnLeftDown(POINT point)
{
    SetCapture(Handle());
    KitControl* target = InputTargetAt(point);
    SetHovered(target, point);
    pressed_ = target;
    if (target)
        target->LeftPressed(point);
}

void Surface::OnLeftUp(POINT point)
{
    KitControl* pressed = pressed_;
    pressed_ = nullptr;
    if (GetCapture() == Handle())
        ReleaseCapture();
    KitControl* target = InputTargetAt(point);
    if (pressed && pressed != target)
        pressed->PressCancelled();
    if (target)
        target->LeftReleased(point, target == pressed);
}

void Surface::OnCaptureLost()
{
    if (KitControl* pressed = std::exchange(pressed_, nullptr))
        pressed->PressCancelled();
}

std::optional<LRESULT> Surface::Filter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (frame_) {
        if (auto result = frame_->FrameMessage(hwnd, message, wParam, lParam))
            return result;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_SHOWWINDOW:
        childrenWithFirstPaint_ = wParam != FALSE;
        break;
    case WM_PAINT: {
        {
            const PaintScope paint(hwnd);
            if (EnsureBuffer()) {
                RenderDirty();
                const RECT& r = paint.Area();
                BitBlt(paint.Dc(), r.left, r.top, r.right - r.left, r.bottom - r.top, buffer_->dc.get(), r.left,
                       r.top, SRCCOPY);
            }
        }
        // A window just shown paints its child windows in the same pass, not each at a
        // later turn of the message loop: its first frame reaches the screen whole.
        if (std::exchange(childrenWithFirstPaint_, false))
            RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_PRINTCLIENT:
        // A child window asks for the window's background under it (the DC's origin
        // is already moved to the child's place).
        if (EnsureBuffer()) {
            const RECT all = ClientRectOf(hwnd);
            RenderDirty();
            BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, all.right, all.bottom, buffer_->dc.get(), 0, 0, SRCCOPY);
        }
        return 0;
    case WM_SIZE:
        InvalidateAll();
        LayoutChanged();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFrom(lParam));
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLeftDown(PointFrom(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLeftUp(PointFrom(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            OnCaptureLost();
        break;
    case WM_COMMAND:
        for (EditBox* box : editBoxes_) {
            if (lParam != 0 && box->Handle() == reinterpret_cast<HWND>(lParam)) {
                box->Notified(HIWORD(wParam));
                return 0;
            }
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        for (EditBox* box : editBoxes_) {
            if (box->Handle() == reinterpret_cast<HWND>(lParam))
                return reinterpret_cast<LRESULT>(box->Colours(reinterpret_cast<HDC>(wParam)));
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace platform::uikit
