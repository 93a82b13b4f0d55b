#pragma once
// A window's surface: the UI kit's part in one host window. It paints the frame and
// every kit control in z-order into one back buffer (no flicker), lets child windows
// paint the window's background (WM_PRINTCLIENT), and routes the mouse to the
// controls: enter and leave, press and release with the mouse captured, and leave
// when the pointer leaves the window.
#include "platform/runtime/HostWindow.h"
#include "platform/uikit/Drawing.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::uikit {

class Canvas;
class KitControl;
class WindowFrame;
class EditBox;

class Surface final : public WindowExtension, public MessageFilter {
public:
    explicit Surface(HostWindow& host);
    ~Surface() override;

    std::optional<LRESULT> Filter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    Control* SurfaceControlAt(POINT client) const override;

    HostWindow& Host() const { return host_; }
    HWND Handle() const { return host_.Handle(); }
    FontCache& Fonts() { return fonts_; }

    void SetFrame(WindowFrame* frame) { frame_ = frame; }
    void AddEditBox(EditBox* box) { editBoxes_.push_back(box); }
    // A control is going away or no longer takes input: route nothing more to it.
    void Forget(const KitControl* control);
    void RemoveEditBox(const EditBox* box);

    // Repaints part of the window (host client coordinates), child windows over it included.
    void Invalidate(const RECT& area);
    void InvalidateAll();
    // A control moved, or was shown or hidden: child windows of the kit follow.
    void LayoutChanged();

    // The topmost shown control at a point (host client coordinates), the frame last; nullptr when none.
    KitControl* ControlAt(POINT client, bool withFrame) const;

private:
    KitControl* InputTargetAt(POINT client) const;

    // Brings the buffer up to date where the kit's controls changed since the last paint.
    void RenderDirty();
    void Render(const RECT& area);
    void PaintControl(Canvas& canvas, KitControl& control);
    bool EnsureBuffer();

    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnLeftDown(POINT point);
    void OnLeftUp(POINT point);
    void OnCaptureLost();
    void SetHovered(KitControl* control, POINT point);

    HostWindow& host_;
    WindowFrame* frame_ = nullptr;
    std::vector<EditBox*> editBoxes_;
    KitControl* hovered_ = nullptr;
    KitControl* pressed_ = nullptr;
    bool trackingLeave_ = false;
    bool childrenWithFirstPaint_ = false;
    FontCache fonts_;

    // The back buffer: a top-down 32-bit DIB section, drawn through a GDI+ bitmap over its bits.
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
    // What changed since the buffer was last drawn (host client coordinates); the
    // system's own repaints (exposure) only copy the buffer again.
    RECT dirty_{};
};

} // namespace platform::uikit
