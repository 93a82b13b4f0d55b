#pragma once
// The base of the kit's controls that draw themselves on their window's surface.
// It keeps the kit's own visible, disabled and opacity properties (under each type's
// numbers), answers the common visible/disabled properties from the same state and
// turns the surface's mouse routing into the type's mouse events.
#include "platform/runtime/Control.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/Gdiplus.h"

#include <map>
#include <optional>

namespace platform::uikit {

class Surface;

// Where a type keeps its kit properties; -1: the type has no such property.
struct KitNumbers {
    int visible = -1;
    int opacity = -1;
    int disabled = -1;
    int ownEvents = 0; // the type's own events come before its mouse events
};

class KitControl : public Control {
public:
    KitControl(ControlSetup setup, KitNumbers numbers);
    ~KitControl() override;

    // Shown: visible itself and inside every panel that holds it.
    bool Shown() const;
    // Takes mouse input: shown, enabled (also every panel around it) and not passing clicks through.
    bool TakesInput() const;
    int Opacity() const { return opacity_; }
    // The visible part in host client coordinates: its bounds cut by every panel around it.
    virtual RECT VisibleRect() const;

    // Paints in host client coordinates; `area` is HostBounds().
    virtual void Paint(Canvas& canvas, const Gdiplus::Rect& area) = 0;
    // Whether a point (host client coordinates) hits the control; the default is its visible rectangle.
    virtual bool HitTest(POINT point) const;
    // True for controls that let clicks through to what lies below them.
    virtual bool PassesClicks() const { return false; }

    // Mouse routing from the surface; points are in host client coordinates.
    // A handler may close the window meanwhile: the runtime keeps a closed window's
    // controls until no handler runs, so routing may go on, and raises nothing more.
    void MouseMoved(POINT point);
    void MouseEntered(POINT point);
    void MouseLeft();
    void LeftPressed(POINT point);
    // pressedHere: the press that this release ends began on this control.
    void LeftReleased(POINT point, bool pressedHere);
    // The press that began here ended elsewhere, or the window lost the mouse.
    void PressCancelled();

    void SetBounds(const RECT& bounds) override;
    Value ReadCommon(int index) const override;
    void WriteCommon(int index, const Value& value) override;
    Value ReadOwn(int index) const final;
    void WriteOwn(int index, const Value& value) final;

protected:
    // The type's properties other than visible, opacity and disabled.
    virtual std::optional<Value> ReadProperty(int index) const = 0;
    virtual void WriteProperty(int index, const Value& value) = 0;

    // Mouse hooks for the type, called before the event of the same kind is raised.
    virtual void OnMouseMove(POINT) {}
    virtual void OnHoverChanged() {}
    virtual void OnPressChanged() {}
    virtual void OnLeftPressed(POINT) {}
    // A release over the control, before its left-up event; pressedHere as above. The
    // type raises its own events (clicked) here.
    virtual void OnLeftReleased(POINT, bool /*pressedHere*/) {}
    // Visible, enabled, bounds or opacity changed.
    virtual void OnStateChanged() {}

    bool Hovered() const { return hovered_; }
    bool Pressed() const { return pressed_; }
    bool Enabled() const;
    Surface& SurfaceOf() const { return surface_; }
    // Repaints the control's place on the window.
    void Invalidate() const;
    // Repaints the part of that place that lies in `part` (host client coordinates).
    void InvalidatePart(const RECT& part) const;
    // Lets the surface forget the control when it no longer takes input.
    void StateChanged();
    void RaiseEvent(int index, EventArgs args = {}) const { Raise(index, args); }
    // Raises mouse event `event` (0 move .. 4 left up) with the point relative to the control.
    void RaiseMouse(int event, POINT point) const;
    // Settings a type takes without acting on them, kept only to be read back.
    std::optional<Value> KeptSetting(int index) const;
    void KeepSetting(int index, const Value& value) { kept_[index] = value; }

private:
    Surface& surface_;
    KitNumbers numbers_;
    bool visible_ = true;
    bool disabled_ = false;
    int opacity_ = 255;
    bool hovered_ = false;
    bool pressed_ = false;
    std::map<int, Value> kept_;
};

} // namespace platform::uikit
