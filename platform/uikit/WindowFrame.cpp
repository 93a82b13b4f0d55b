/*
 * Draws and drives the frame of a borderless host window. It strips the system caption and border,
 * claims the whole window as client area through the non-client messages, and answers hit tests
 * with its own resize zones, caption band and caption buttons. Settings arrive through
 * WriteProperty, which updates fields, reapplies window styles where needed and repaints the whole
 * surface. Painting has two steps: the surface first lets PaintBackground copy an opaque skin
 * straight into the buffer, then Paint adds the ground, border lines, icon, title and buttons.
 * Mouse callbacks track the hot and pressed caption button, and a press released over the same
 * button acts on the window.
 */
#include "platform/uikit/WindowFrame.h"

#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::uikit {

namespace p = window_ex;

namespace {

constexpr int kTitleFontHeight = 13;
constexpr int kIconRoom = 20;
constexpr int kTitleLeft = 8;
constexpr int kButtonsRight = 4; // room right of the close button

} // namespace

// Registers itself as the surface's frame so the surface can reach it, then strips the system
// frame at once with the default settings.
WindowFrame::WindowFrame(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, -1, p::kDisabled, p::kOwnEvents})
{
    SurfaceOf().SetFrame(this);
    ApplyWindowStyle();
}

// Clears the surface's frame pointer so the surface never refers to a frame that is gone.
WindowFrame::~WindowFrame()
{
    SurfaceOf().SetFrame(nullptr);
}

HWND WindowFrame::Window() const
{
    return SurfaceOf().Handle();
}

bool WindowFrame::Maximised() const
{
    return IsZoomed(Window()) != FALSE;
}

RECT WindowFrame::VisibleRect() const
{
    return ClientRectOf(Window());
}

void WindowFrame::ApplyWindowStyle()
{
    HWND hwnd = Window();
    if (!hwnd)
        return;
    // The old styles are kept so that each comparison below skips any call that would change
    // nothing.
    const LONG_PTR oldStyle = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR oldExStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    // No system caption or border: the whole window is ours to paint. The system menu
    // stays; a thick frame only lets the system's sizing loop run for our resize zones.
    LONG_PTR style = oldStyle;
    style &= ~(WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (resizable_)
        style |= WS_THICKFRAME;
    if (showButtons_)
        style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

    LONG_PTR exStyle = oldExStyle;
    exStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    if (windowOpacity_ < 255)
        exStyle |= WS_EX_LAYERED;
    else
        exStyle &= ~WS_EX_LAYERED;
    // Each style change and frame change costs round trips to the display (every setting
    // of the template comes here): only what changed. A window not shown yet takes its
    // new frame with the next move, resize or show (WM_WINDOWPOSCHANGING), not apart.
    if (style != oldStyle)
        SetWindowLongPtrA(hwnd, GWL_STYLE, style);
    if (exStyle != oldExStyle)
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE, exStyle);
    // Set on every call while layered, because an opacity change alone (say 200 to 120) leaves
    // both styles as they were and still needs the new alpha.
    if (windowOpacity_ < 255)
        SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(windowOpacity_), LWA_ALPHA);
    if (style == oldStyle && exStyle == oldExStyle)
        return;
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, so the new styles take effect
    // without moving or resizing the window.
    if (IsWindowVisible(hwnd))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    else
        frameChangePending_ = true;
}

// The package is cached until WriteProperty resets it when new caption button bytes arrive.
const CaptionButtonPackage& WindowFrame::Package() const
{
    if (!package_)
        package_ = CaptionButtonPackage::Read(packageBytes_);
    return *package_;
}

bool WindowFrame::ButtonsShown() const
{
    return showButtons_ && !Package().Empty();
}

// Buttons are laid out from the right edge leftward: close, then maximise, then minimise, each
// butting against the one before. Example: a bordered window 800 wide with 30x20 faces puts close
// at 764..794, maximise at 734..764 and minimise at 704..734, all from y 2 to 22. An unknown
// button gets an empty rectangle.
RECT WindowFrame::ButtonRect(int button) const
{
    const RECT client = ClientRectOf(Window());
    const int inset = HasBorder() ? 2 : 0;
    int right = client.right - inset - kButtonsRight;
    const CaptionFace faces[] = {CaptionFace::Close, CaptionFace::Maximise, CaptionFace::Minimise};
    const int order[] = {kClose, kMaximise, kMinimise};
    for (int i = 0; i < 3; ++i) {
        const SIZE size = Package().Size(faces[i]);
        RECT r{right - size.cx, inset, right, inset + size.cy};
        if (order[i] == button)
            return r;
        right = r.left;
    }
    return RECT{};
}

// Returns kNoButton whenever the buttons are hidden or the package is empty, so a frame without
// buttons never reports one as hot or pressed.
int WindowFrame::ButtonAt(POINT client) const
{
    if (!ButtonsShown())
        return kNoButton;
    for (int button : {kMinimise, kMaximise, kClose}) {
        const RECT r = ButtonRect(button);
        if (PtInRect(&r, client))
            return button;
    }
    return kNoButton;
}

// Resize zones win over everything, then caption buttons, then the caption band. Example: in a
// resizable bordered window 400x300, point (2,100) gives HTLEFT, (398,2) gives HTTOPRIGHT and
// (200,10) gives HTCAPTION.
LRESULT WindowFrame::HitZone(POINT client) const
{
    const RECT all = ClientRectOf(Window());
    const bool maximised = Maximised();
    if (resizable_ && HasBorder() && !maximised && Enabled()) {
        const bool left = client.x < kResizeZone, right = client.x >= all.right - kResizeZone;
        const bool top = client.y < kResizeZone, bottom = client.y >= all.bottom - kResizeZone;
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // Caption buttons are ours to track: for the system they are client area.
    if (ButtonAt(client) != kNoButton)
        return HTCLIENT;
    // Moving by the caption needs moveMode_ 1, a window that is not maximised and no other kit
    // control under the point, so controls placed in the band still get their clicks.
    if (client.y < kCaptionHeight && moveMode_ == 1 && !maximised && Enabled() &&
        !SurfaceOf().ControlAt(client, false))
        return HTCAPTION;
    return HTCLIENT;
}

// The smallest width that still shows the insets, icon room, title and buttons. Example: bordered,
// with icon room, a title measuring 60.2 and three 30-wide buttons gives 4+8+20+61+8+90+4 = 195.
int WindowFrame::MinimumWidth() const
{
    const int inset = HasBorder() ? 2 : 0;
    int width = 2 * inset + kTitleLeft;
    if (iconRoom_)
        width += kIconRoom;
    if (showTitle_ && !title_.empty()) {
        // A 1x1 scratch bitmap exists only to give GDI+ a Graphics to measure the title with.
        Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppPARGB);
        Gdiplus::Graphics graphics(&scratch);
        const auto& font = SurfaceOf().Fonts().Get(Widen(titleFont_.view()), kTitleFontHeight, false);
        width += static_cast<int>(std::ceil(MeasureText(graphics, Widen(title_.view()), font))) + kTitleLeft;
    }
    if (ButtonsShown()) {
        for (CaptionFace face : {CaptionFace::Minimise, CaptionFace::Maximise, CaptionFace::Close})
            width += Package().Size(face).cx;
        width += kButtonsRight;
    }
    return width;
}

void WindowFrame::FillMinMaxInfo(MINMAXINFO& info) const
{
    // The largest window is the work area of its monitor, the taskbar left free.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(Window(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    // ptMaxPosition is relative to the monitor, so a 40-pixel taskbar along the top gives (0,40).
    info.ptMaxPosition = POINT{work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
    info.ptMaxSize = POINT{workWidth, workHeight};
    // A negative limit means not set: the minimum falls back to the computed width and the caption
    // height, and the maximum falls back to the work area.
    info.ptMinTrackSize = POINT{limits_[0] >= 0 ? limits_[0] : MinimumWidth(),
                                limits_[1] >= 0 ? limits_[1] : kCaptionHeight};
    info.ptMaxTrackSize = POINT{limits_[2] >= 0 ? limits_[2] : workWidth, limits_[3] >= 0 ? limits_[3] : workHeight};
    if (limits_[2] < 0 || limits_[3] < 0) {
        // Windows larger than the work area (made so by the program) are not cut down.
        RECT window{};
        GetWindowRect(Window(), &window);
        info.ptMaxTrackSize.x = std::max(info.ptMaxTrackSize.x, window.right - window.left);
        info.ptMaxTrackSize.y = std::max(info.ptMaxTrackSize.y, window.bottom - window.top);
    }
}

// Returns a value only for the messages it consumes; nullopt leaves the message to the host's
// default handling.
std::optional<LRESULT> WindowFrame::FrameMessage(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    // Returning 0 keeps the proposed window rectangle as the client rectangle, so the frame has no
    // non-client area at all.
    case WM_NCCALCSIZE:
        // The client area is the whole window rectangle, as proposed.
        return 0;
    case WM_NCHITTEST: {
        POINT point = PointFrom(lParam);
        ScreenToClient(hwnd, &point);
        const RECT all = ClientRectOf(hwnd);
        // A point outside the client area is left to the default handling.
        if (!PtInRect(&all, point))
            return std::nullopt;
        return HitZone(point);
    }
    case WM_GETMINMAXINFO:
        FillMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_NCPAINT:
        return 0; // there is no non-client area to paint
    case WM_WINDOWPOSCHANGING:
        // Consumes the flag set while the window was hidden, so the delayed frame change rides on
        // the next position change.
        if (std::exchange(frameChangePending_, false))
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
        return std::nullopt;
    case WM_SIZE:
        // Button rectangles move with the width, so any hot or pressed button found before the
        // resize no longer matches.
        hotButton_ = pressedButton_ = kNoButton;
        skin_.DecodeAhead(LOWORD(lParam), HIWORD(lParam)); // the size the first paint will want
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Copies only the part of the dirty area that lies inside the client rectangle. Returns false for
// a skin that is not opaque, a frame opacity below 255, an empty window or a skin not yet decoded
// at the client size, so the caller knows to lay down a ground itself.
bool WindowFrame::PaintBackground(std::uint8_t* buffer, const RECT& area)
{
    const RECT client = ClientRectOf(Window());
    if (!CopiesSkin() || client.right <= 0 || client.bottom <= 0)
        return false;
    const imaging::Pixels* skin = skin_.PixelsAt(client.right, client.bottom);
    if (!skin)
        return false;
    RECT inside{};
    IntersectRect(&inside, &area, &client);
    imaging::CopyArea(*skin, buffer, inside);
    return true;
}

void WindowFrame::Paint(Canvas& canvas, const Gdiplus::Rect&)
{
    Gdiplus::Graphics& graphics = canvas.Graphics();
    const RECT client = ClientRectOf(Window());
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0)
        return;

    // The first branch must mirror the test in PaintBackground, otherwise the skin would be drawn
    // twice or not at all.
    if (CopiesSkin() && skin_.PixelsAt(width, height)) {
        // Already in the buffer (PaintBackground).
    } else if (Gdiplus::Bitmap* skin = skin_.At(width, height)) {
        // Same size: a plain copy of the scaled skin.
        const auto mode = graphics.GetInterpolationMode();
        // Nearest neighbour suffices for an image already at the target size; the previous mode is
        // restored because the same Graphics later draws the other controls.
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        DrawImageWithOpacity(graphics, skin, Gdiplus::Rect(0, 0, width, height), frameOpacity_);
        graphics.SetInterpolationMode(mode);
    } else {
        // The fallback ground is a fixed dark grey, faded by the frame opacity.
        Gdiplus::SolidBrush plain(WithAlpha(Gdiplus::Color(255, 0x3A, 0x3C, 0x40), frameOpacity_));
        graphics.FillRectangle(&plain, 0, 0, width, height);
    }

    // Border lines, where they can be seen at all.
    const bool outerLine = HasBorder() && (outerBorder_ >> 24) != 0;
    const bool innerLine = HasBorder() && (innerBorder_ >> 24) != 0 && width > 2 && height > 2;
    if (outerLine || innerLine) {
        const auto smoothing = graphics.GetSmoothingMode();
        // Smoothing is off so that the one-pixel lines fall on whole pixels instead of blurring
        // over two.
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        if (outerLine) {
            Gdiplus::Pen outer(Argb(outerBorder_));
            graphics.DrawRectangle(&outer, 0, 0, width - 1, height - 1);
        }
        if (innerLine) {
            Gdiplus::Pen inner(Argb(innerBorder_));
            graphics.DrawRectangle(&inner, 1, 1, width - 3, height - 3);
        }
        graphics.SetSmoothingMode(smoothing);
    }

    const int inset = HasBorder() ? 2 : 0;
    int titleLeft = inset + kTitleLeft;
    if (iconRoom_) {
        if (Gdiplus::Bitmap* icon = icon_.At(16, 16))
            graphics.DrawImage(icon, titleLeft - 2, (kCaptionHeight - 16) / 2, 16, 16);
        titleLeft += kIconRoom;
    }
    if (showTitle_ && !title_.empty()) {
        // Without buttons the title may run to the right inset; with buttons it stops 4 pixels
        // left of minimise.
        int titleRight = width - inset - kTitleLeft;
        if (ButtonsShown())
            titleRight = ButtonRect(kMinimise).left - 4;
        const auto& font = SurfaceOf().Fonts().Get(Widen(titleFont_.view()), kTitleFontHeight, false);
        const Gdiplus::RectF box(static_cast<float>(titleLeft), 0.0f, static_cast<float>(titleRight - titleLeft),
                                 static_cast<float>(kCaptionHeight));
        DrawText(graphics, Widen(title_.view()), box, font, FromColorRef(titleColour_), TextPlacement{0, 1, false});
    }

    if (ButtonsShown()) {
        for (int button : {kMinimise, kMaximise, kClose}) {
            // The maximise slot shows the restore face while the window is maximised.
            CaptionFace face = button == kMinimise ? CaptionFace::Minimise
                             : button == kClose    ? CaptionFace::Close
                             : Maximised()         ? CaptionFace::Restore
                                                   : CaptionFace::Maximise;
            CaptionState state = CaptionState::Normal;
            // While the frame is pressed, only the pressed button still under the pointer looks
            // pressed; hover shows only when nothing is pressed.
            if (Pressed() && pressedButton_ == button && hotButton_ == button)
                state = CaptionState::Pressed;
            else if (!Pressed() && hotButton_ == button)
                state = CaptionState::Hover;
            if (Gdiplus::Bitmap* image = Package().Image(face, state)) {
                const RECT r = ButtonRect(button);
                graphics.DrawImage(image, static_cast<INT>(r.left), static_cast<INT>(r.top),
                                   static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top));
            }
        }
    }
}

// Only the caption band is repaintable by button changes, limited by a window shorter than 30
// pixels.
void WindowFrame::InvalidateCaption() const
{
    RECT band = ClientRectOf(Window());
    band.bottom = std::min<LONG>(band.bottom, kCaptionHeight);
    SurfaceOf().Invalidate(band);
}

// Repaints only when the hot button changes, not on every move.
void WindowFrame::OnMouseMove(POINT point)
{
    const int hot = ButtonAt(point);
    if (hot != hotButton_) {
        hotButton_ = hot;
        InvalidateCaption();
    }
}

// Clears the hot button once the pointer leaves the frame, which no move message inside the frame
// would do.
void WindowFrame::OnHoverChanged()
{
    if (!Hovered() && hotButton_ != kNoButton) {
        hotButton_ = kNoButton;
        InvalidateCaption();
    }
}

// Pressing outside the buttons sets both to kNoButton and needs no repaint.
void WindowFrame::OnLeftPressed(POINT point)
{
    pressedButton_ = hotButton_ = ButtonAt(point);
    if (pressedButton_ != kNoButton)
        InvalidateCaption();
}

void WindowFrame::OnPressChanged()
{
    if (pressedButton_ != kNoButton)
        InvalidateCaption();
}

// pressedButton_ is cleared on every release, so a later release with no press in between does
// nothing.
void WindowFrame::OnLeftReleased(POINT point, bool pressedHere)
{
    // A caption button acts when pressed and released on the same button.
    const int pressed = std::exchange(pressedButton_, kNoButton);
    if (pressedHere && pressed != kNoButton && ButtonAt(point) == pressed)
        PressButton(pressed);
}

void WindowFrame::PressButton(int button)
{
    HWND hwnd = Window();
    switch (button) {
    case kMinimise:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case kMaximise:
        // The maximise button toggles: restore when maximised, maximise otherwise.
        ShowWindow(hwnd, Maximised() ? SW_RESTORE : SW_MAXIMIZE);
        break;
    case kClose:
        // Posted: the window must outlive the mouse message being handled now.
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void WindowFrame::OnStateChanged()
{
    SurfaceOf().InvalidateAll();
}

std::optional<Value> WindowFrame::ReadProperty(int index) const
{
    switch (index) {
    case p::kBorderType: return Value(borderType_);
    case p::kOuterBorderColour: return Value(static_cast<int>(outerBorder_));
    case p::kInnerBorderColour: return Value(static_cast<int>(innerBorder_));
    case p::kSkinImage: return Value(skin_.Bytes());
    case p::kSkinFit: return Value(skinFit_);
    case p::kCaptionButtons: return Value(packageBytes_);
    case p::kIconRoom: return Value(iconRoom_);
    case p::kShowTitle: return Value(showTitle_);
    case p::kShowCaptionButtons: return Value(showButtons_);
    case p::kResizable: return Value(resizable_);
    case p::kMoveMode: return Value(moveMode_);
    case p::kWindowOpacity: return Value(windowOpacity_);
    case p::kTitleFont: return Value(titleFont_);
    case p::kTitleColour: return Value(static_cast<int>(titleColour_));
    case p::kFrameOpacity: return Value(frameOpacity_);
    case p::kMinWidth: case p::kMinHeight: case p::kMaxWidth: case p::kMaxHeight:
        // Assumes the four limit numbers are consecutive, from min width to max height, matching
        // the order of limits_.
        return Value(limits_[static_cast<std::size_t>(index - p::kMinWidth)]);
    case p::kIcon: return Value(icon_.Bytes());
    case p::kTitle: return Value(title_);
    default: return KeptSetting(index);
    }
}

// Each property handled here ends with a repaint of the whole surface; an unknown index is kept as
// a setting and returns without repainting.
void WindowFrame::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kBorderType: borderType_ = value.AsInt(); break;
    case p::kOuterBorderColour: outerBorder_ = static_cast<std::uint32_t>(value.AsInt()); break;
    case p::kInnerBorderColour: innerBorder_ = static_cast<std::uint32_t>(value.AsInt()); break;
    case p::kSkinImage: {
        skin_.SetBytes(value.AsBytes());
        const RECT client = ClientRectOf(Window());
        // Decodes the new skin at the current client size so that the next paint does not have to
        // scale it.
        skin_.DecodeAhead(client.right, client.bottom);
        break;
    }
    case p::kSkinFit: skinFit_ = value.AsInt(); break;
    case p::kCaptionButtons:
        packageBytes_.assign(value.AsBytes().begin(), value.AsBytes().end());
        // Dropping the cached package makes the next Package() read the new bytes.
        package_.reset();
        break;
    case p::kIconRoom: iconRoom_ = value.AsInt() != 0; break;
    case p::kShowTitle: showTitle_ = value.AsInt() != 0; break;
    case p::kShowCaptionButtons: showButtons_ = value.AsInt() != 0; ApplyWindowStyle(); break;
    case p::kResizable: resizable_ = value.AsInt() != 0; ApplyWindowStyle(); break;
    case p::kMoveMode: moveMode_ = value.AsInt(); break;
    // Clamped to 0..255, so 300 becomes 255, which also removes the layered style.
    case p::kWindowOpacity: windowOpacity_ = std::clamp(value.AsInt(), 0, 255); ApplyWindowStyle(); break;
    case p::kTitleFont: titleFont_ = value.AsText(); break;
    case p::kTitleColour: titleColour_ = value.AsInt(); break;
    case p::kFrameOpacity: frameOpacity_ = std::clamp(value.AsInt(), 0, 255); break;
    case p::kMinWidth: case p::kMinHeight: case p::kMaxWidth: case p::kMaxHeight:
        limits_[static_cast<std::size_t>(index - p::kMinWidth)] = value.AsInt();
        break;
    case p::kIcon: icon_.SetBytes(value.AsBytes()); break;
    case p::kTitle: title_ = value.AsText(); break;
    default: KeepSetting(index, value); return;
    }
    SurfaceOf().InvalidateAll();
}

} // namespace platform::uikit
