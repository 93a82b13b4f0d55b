/*
 * Holds what every control shares: its place relative to its parent, the common properties and the
 * event callback. HostBounds turns the relative place into host coordinates, SetBounds moves the
 * control's window and those of all controls within it, and windowless controls are redrawn by
 * invalidating the host's area.
 */
#include "platform/runtime/Control.h"

#include "platform/runtime/HostWindow.h"

namespace platform {
namespace {

bool IsWithin(const Control& control, const Control& ancestor)
{
    // Starts at the parent, so a control is not within itself, and checks every ancestor, not only
    // the direct parent.
    for (const Control* parent = control.Parent(); parent; parent = parent->Parent())
        if (parent == &ancestor)
            return true;
    return false;
}

void PlaceWindow(const Control& control)
{
    if (HWND handle = control.Handle()) {
        const RECT bounds = control.HostBounds();
        SetWindowPos(handle, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

Control::Control(ControlSetup setup)
    : host_(setup.host), number_(setup.number), bounds_(setup.bounds), raise_(std::move(setup.raise))
{
}

Control::~Control() = default;

RECT Control::HostBounds() const
{
    // For example, bounds 5, 5, 15, 15 inside a parent at 100, 40 give 105, 45, 115, 55 on the
    // host.
    RECT bounds = bounds_;
    for (const Control* parent = parent_; parent; parent = parent->parent_)
        OffsetRect(&bounds, parent->bounds_.left, parent->bounds_.top);
    return bounds;
}

void Control::SetBounds(const RECT& bounds)
{
    const RECT before = HostBounds();
    bounds_ = bounds;
    PlaceWindow(*this);
    // Controls inside this one keep their place relative to it.
    for (const auto& control : host_.Controls())
        if (control && IsWithin(*control, *this))
            PlaceWindow(*control);
    // A windowless control is drawn by the host, so both the old and the new area are invalidated.
    if (!Handle()) {
        const RECT after = HostBounds();
        InvalidateRect(host_.Handle(), &before, FALSE);
        InvalidateRect(host_.Handle(), &after, FALSE);
    }
}

Value Control::ReadCommon(int index) const
{
    switch (index) {
    case kTag: return Value(tag_);
    case kVisible: return Value(commonVisible_);
    case kDisabled: return Value(commonDisabled_);
    case kMousePointer: return Value(mousePointer_);
    default: return {};
    }
}

void Control::WriteCommon(int index, const Value& value)
{
    switch (index) {
    case kTag:
        tag_ = value.AsInt();
        break;
    case kVisible:
        commonVisible_ = value.AsInt() != 0;
        if (HWND handle = Handle())
            ShowWindow(handle, commonVisible_ ? SW_SHOWNA : SW_HIDE);
        else {
            const RECT bounds = HostBounds();
            InvalidateRect(host_.Handle(), &bounds, FALSE);
        }
        break;
    case kDisabled:
        commonDisabled_ = value.AsInt() != 0;
        if (HWND handle = Handle())
            EnableWindow(handle, !commonDisabled_);
        break;
    case kMousePointer:
        mousePointer_ = value.AsInt();
        break;
    default:
        break;
    }
}

Value Control::ReadOwn(int) const { return {}; }

void Control::WriteOwn(int, const Value&) {}

void Control::Raise(int index, EventArgs args) const
{
    // An empty callback drops the event.
    if (raise_)
        raise_(index, args);
}

} // namespace platform
