#pragma once
// WindowEx: the window's frame. It takes the host window's caption and border away,
// makes the whole window its client area and paints the skin over it, with two border
// lines, a 30-pixel caption band (title, icon room, caption buttons from the package),
// moving by the caption band and resizing by 5-pixel edge zones as its settings ask.
#include "platform/uikit/CaptionButtonPackage.h"
#include "platform/uikit/KitControl.h"
#include "platform/uikit/ScaledImage.h"
#include "platform/text/Text.h"

#include <array>
#include <optional>

namespace platform::uikit {

class WindowFrame final : public KitControl {
public:
    static constexpr int kCaptionHeight = 30;
    static constexpr int kResizeZone = 5;

    explicit WindowFrame(ControlSetup setup);
    ~WindowFrame() override;

    // An opaque skin is copied straight into the window's buffer (its pixels, of the
    // client area's size) before anything is drawn with GDI+; Paint then adds the
    // border, caption and buttons. False when no skin was copied and the area still
    // needs a ground of its own.
    bool PaintBackground(std::uint8_t* buffer, const RECT& area);
    void Paint(Canvas& canvas, const Gdiplus::Rect& area) override;
    // The frame covers the whole window, whatever its own place.
    RECT VisibleRect() const override;

    // The frame's part in the window's messages: client area, hit zones, size limits.
    std::optional<LRESULT> FrameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    std::optional<Value> ReadProperty(int index) const override;
    void WriteProperty(int index, const Value& value) override;
    void OnMouseMove(POINT point) override;
    void OnHoverChanged() override;
    void OnPressChanged() override;
    void OnLeftPressed(POINT point) override;
    void OnLeftReleased(POINT point, bool pressedHere) override;
    void OnStateChanged() override;

private:
    enum Button { kNoButton = -1, kMinimise = 0, kMaximise = 1, kClose = 2 };

    HWND Window() const;
    bool Maximised() const;
    bool HasBorder() const { return borderType_ == 0; }
    bool CopiesSkin() const { return frameOpacity_ >= 255 && skin_.Opaque(); }
    bool ButtonsShown() const;
    RECT ButtonRect(int button) const;
    int ButtonAt(POINT client) const;
    LRESULT HitZone(POINT client) const;
    void FillMinMaxInfo(MINMAXINFO& info) const;
    int MinimumWidth() const;
    void ApplyWindowStyle();
    void InvalidateCaption() const;
    void PressButton(int button);

    int borderType_ = 0;
    std::uint32_t outerBorder_ = 0;
    std::uint32_t innerBorder_ = 0;
    ScaledImage skin_;
    int skinFit_ = 0;
    std::vector<std::uint8_t> packageBytes_;
    // Read at its first use: a frame that shows no caption buttons never decodes them.
    mutable std::optional<CaptionButtonPackage> package_;
    const CaptionButtonPackage& Package() const;
    bool iconRoom_ = false;
    bool showTitle_ = false;
    bool showButtons_ = false;
    bool resizable_ = false;
    int moveMode_ = 1;
    int windowOpacity_ = 255;
    Text titleFont_;
    std::int32_t titleColour_ = 0;
    int frameOpacity_ = 255;
    std::array<int, 4> limits_{-1, -1, -1, -1}; // min width, min height, max width, max height
    ScaledImage icon_;
    Text title_;

    bool frameChangePending_ = false; // the style changed while the window was hidden
    int hotButton_ = kNoButton;
    int pressedButton_ = kNoButton;
};

} // namespace platform::uikit
