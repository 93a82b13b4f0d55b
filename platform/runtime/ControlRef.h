#pragma once
// Control reference: a window number and a control number from the window templates.
// The window itself has a control number of its own, by which it stands in the place
// of a control for the common properties 0 to 3.

namespace platform {

struct ControlRef {
    int window = 0;
    int control = 0;
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

} // namespace platform
