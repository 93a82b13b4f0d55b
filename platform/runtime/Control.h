#pragma once
// The base of every control that a window template can hold. The runtime builds
// controls through the factories that the support libraries register, keeps them
// for the life of their window and serves the common properties 0 to 7; each type
// serves its own properties from 8 and raises its own events.
//
// Loading a window: the host HWND is created hidden; the controls are constructed
// from the last template record to the first; then SetParent for each, then the
// stored `set` values, record by record in the same order (each record's own in
// template order), through the same paths as WriteProperty (SetBounds for 0 to 3,
// WriteCommon, WriteOwn), then Attached() (last record first).
// No event is raised until all of that is done. When the host window is
// destroyed its child windows go with it, and Host().Handle() becomes nullptr; the
// control objects live on until no routine of the program is running any more, so a
// control whose Raise() led to the window's close may still touch its own members.
#include "platform/runtime/Value.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

namespace platform {

class HostWindow;

using EventArgs = std::span<const std::int32_t>;
// Raises event `index` of the control; the runtime calls the bound routine, if any,
// and raises nothing while the window is being built.
using EventRaiser = std::function<void(int index, EventArgs args)>;

// What the runtime hands a new control.
struct ControlSetup {
    HostWindow& host;
    int number = 0;        // the control's number in its template
    RECT bounds{};         // place relative to the parent's client area
    EventRaiser raise;
};

// Common property numbers, the same for every control and for the window.
enum CommonProperty : int {
    kLeft = 0, kTop = 1, kWidth = 2, kHeight = 3, kTag = 4, kVisible = 5, kDisabled = 6, kMousePointer = 7,
    kFirstOwnProperty = 8,
};

class Control {
public:
    explicit Control(ControlSetup setup);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Number() const { return number_; }
    HostWindow& Host() const { return host_; }

    // The control that holds this one (a panel), or nullptr for the window's client area.
    Control* Parent() const { return parent_; }
    // Called by the runtime once every control of the window exists.
    void SetParent(Control* parent) { parent_ = parent; }

    RECT Bounds() const { return bounds_; }
    // Bounds in the host window's client coordinates, through every parent.
    RECT HostBounds() const;
    // Moves or resizes at once; subclasses with a window of their own move it too.
    virtual void SetBounds(const RECT& bounds);

    // Common properties 4 to 7 (0 to 3 are the runtime's, through Bounds()).
    virtual Value ReadCommon(int index) const;
    virtual void WriteCommon(int index, const Value& value);
    // The type's own properties, numbered from 8. Unknown numbers read as 0 and are ignored when written.
    virtual Value ReadOwn(int index) const;
    virtual void WriteOwn(int index, const Value& value);

    // The control's own child window, for controls that are real windows; nullptr for
    // controls that draw themselves on the window's surface.
    virtual HWND Handle() const { return nullptr; }
    // Called once the whole window is built: every control in its parent and set up
    // from the template. A control with a window of its own can make it here, once,
    // at its place and in its state.
    virtual void Attached() {}
    // True when the control takes the Esc key itself, so it does not close the window.
    virtual bool ClaimsEscape() const { return false; }

protected:
    void Raise(int index, EventArgs args = {}) const;
    // Visible/disabled as stored by the common properties (kit types keep their own as well).
    bool commonVisible_ = true;
    bool commonDisabled_ = false;

private:
    HostWindow& host_;
    int number_;
    RECT bounds_;
    EventRaiser raise_;
    Control* parent_ = nullptr;
    std::int32_t tag_ = 0;
    std::int32_t mousePointer_ = 0;
};

} // namespace platform
