/*
 * Base behaviour shared by self-drawn kit controls. Visibility and enabled state are the control's
 * own flags combined with those of every kit-control parent, found by walking up through
 * dynamic_cast. Repaints go to the shared Surface, clipped to the part that the enclosing panels
 * leave visible. The surface calls the mouse entry points, which update hover and press state,
 * call the type's hooks, then raise the mouse event. Property reads and writes are routed: kit
 * numbers first, then the type's ReadProperty and WriteProperty.
 */
#include "platform/uikit/KitControl.h"

#include "platform/uikit/Surface.h"

#include <algorithm>

namespace platform::uikit {

namespace {

// Null for a top-level control or one whose parent is not a kit control, which ends the upward
// walks in Shown and Enabled.
const KitControl* KitParent(const Control& control)
{
    return dynamic_cast<const KitControl*>(control.Parent());
}

} // namespace

KitControl::KitControl(ControlSetup setup, KitNumbers numbers)
    : Control(std::move(setup)), surface_(Host().Extension<Surface>()), numbers_(numbers)
{
}

KitControl::~KitControl()
{
    // Controls go with their window: nothing to repaint, and the panels may be gone already.
    surface_.Forget(this);
}

bool KitControl::Shown() const
{
    if (!visible_ || !commonVisible_)
        return false;
    // Recursion up the panel chain: one hidden ancestor hides every control inside it.
    const KitControl* parent = KitParent(*this);
    return !parent || parent->Shown();
}

bool KitControl::Enabled() const
{
    if (disabled_ || commonDisabled_)
        return false;
    const KitControl* parent = KitParent(*this);
    return !parent || parent->Enabled();
}

bool KitControl::TakesInput() const
{
    return Shown() && Enabled() && !PassesClicks();
}

// Each ancestor's bounds cut the rectangle further; if they miss it, IntersectRect leaves it
// empty, so HitTest fails and Invalidate repaints nothing.
RECT KitControl::VisibleRect() const
{
    RECT visible = HostBounds();
    for (const Control* parent = Parent(); parent; parent = parent->Parent()) {
        const RECT outer = parent->HostBounds();
        IntersectRect(&visible, &visible, &outer);
    }
    return visible;
}

bool KitControl::HitTest(POINT point) const
{
    const RECT visible = VisibleRect();
    return PtInRect(&visible, point) != FALSE;
}

void KitControl::Invalidate() const
{
    surface_.Invalidate(VisibleRect());
}

void KitControl::InvalidatePart(const RECT& part) const
{
    const RECT visible = VisibleRect();
    RECT area{};
    // A part lying wholly outside the visible place repaints nothing.
    if (IntersectRect(&area, &visible, &part))
        surface_.Invalidate(area);
}

// Clearing hover and press before the hook keeps a hidden or disabled control from staying
// pressed; the layout update comes before the repaint.
void KitControl::StateChanged()
{
    if (!TakesInput()) {
        hovered_ = pressed_ = false;
        surface_.Forget(this);
    }
    OnStateChanged();
    surface_.LayoutChanged();
    Invalidate();
}

void KitControl::RaiseMouse(int event, POINT point) const
{
    const RECT bounds = HostBounds();
    // Makes the point relative to the control: bounds left 10, top 20 and point (15, 30) give (5,
    // 10).
    const std::int32_t args[] = {point.x - bounds.left, point.y - bounds.top};
    // Mouse events follow the type's own events, so with ownEvents 1 a move is event 1 and left up
    // is event 5.
    RaiseEvent(numbers_.ownEvents + event, args);
}

std::optional<Value> KitControl::KeptSetting(int index) const
{
    const auto found = kept_.find(index);
    return found == kept_.end() ? std::nullopt : std::optional<Value>(found->second);
}

void KitControl::MouseMoved(POINT point)
{
    OnMouseMove(point);
    RaiseMouse(0, point);
}

void KitControl::MouseEntered(POINT point)
{
    hovered_ = true;
    OnHoverChanged();
    RaiseMouse(1, point);
}

void KitControl::MouseLeft()
{
    hovered_ = false;
    OnHoverChanged();
    const RECT bounds = HostBounds();
    // With no point to report, the leave event carries the control's top-left, which arrives as
    // (0, 0).
    RaiseMouse(2, POINT{bounds.left, bounds.top});
}

void KitControl::LeftPressed(POINT point)
{
    pressed_ = true;
    OnPressChanged();
    OnLeftPressed(point);
    RaiseMouse(3, point);
}

void KitControl::LeftReleased(POINT point, bool pressedHere)
{
    // Only a change of press state reaches OnPressChanged, so a release without a press does not
    // call it.
    if (pressed_) {
        pressed_ = false;
        OnPressChanged();
    }
    OnLeftReleased(point, pressedHere);
    RaiseMouse(4, point);
}

void KitControl::PressCancelled()
{
    if (pressed_) {
        pressed_ = false;
        OnPressChanged();
    }
}

void KitControl::SetBounds(const RECT& bounds)
{
    // Repaints the old place first; StateChanged then repaints the new one.
    Invalidate();
    Control::SetBounds(bounds);
    StateChanged();
}

Value KitControl::ReadCommon(int index) const
{
    if (index == kVisible)
        return Value(visible_ && commonVisible_);
    if (index == kDisabled)
        return Value(disabled_ || commonDisabled_);
    return Control::ReadCommon(index);
}

void KitControl::WriteCommon(int index, const Value& value)
{
    // One state behind both numbers: the common property and the kit's own.
    if (index == kVisible) {
        // After a common write, visible_ alone decides, so the common number and the kit's own
        // read back the same.
        visible_ = value.AsInt() != 0;
        commonVisible_ = true;
        StateChanged();
        return;
    }
    if (index == kDisabled) {
        disabled_ = value.AsInt() != 0;
        commonDisabled_ = false;
        StateChanged();
        return;
    }
    Control::WriteCommon(index, value);
}

Value KitControl::ReadOwn(int index) const
{
    if (index == numbers_.visible)
        return Value(visible_);
    if (index == numbers_.opacity)
        return Value(opacity_);
    if (index == numbers_.disabled)
        return Value(disabled_);
    // A property that neither the kit nor the type knows reads as 0.
    return ReadProperty(index).value_or(Value(0));
}

void KitControl::WriteOwn(int index, const Value& value)
{
    if (index == numbers_.visible) {
        visible_ = value.AsInt() != 0;
        StateChanged();
    } else if (index == numbers_.opacity) {
        // Out-of-range values are pulled in: 300 becomes 255 and -5 becomes 0; opacity only
        // repaints, since it does not change input.
        opacity_ = std::clamp(value.AsInt(), 0, 255);
        Invalidate();
    } else if (index == numbers_.disabled) {
        disabled_ = value.AsInt() != 0;
        StateChanged();
    } else {
        WriteProperty(index, value);
    }
}

} // namespace platform::uikit
