/*
 * Dispatches a property index for a control. Indexes 0 to 3 are served here from its bounds,
 * clamped on write and applied through SetBounds. Indexes 4 to 7 go to ReadCommon or WriteCommon,
 * and 8 and above go to ReadOwn or WriteOwn. Negative indexes read as an empty Value and are
 * ignored on write.
 */
#include "platform/runtime/PropertyAccess.h"

#include "platform/runtime/PropertyLimits.h"

namespace platform::detail {

Value ReadControlProperty(const Control& control, int index)
{
    const RECT bounds = control.Bounds();
    switch (index) {
    case kLeft: return Value(static_cast<int>(bounds.left));
    case kTop: return Value(static_cast<int>(bounds.top));
    case kWidth: return Value(static_cast<int>(bounds.right - bounds.left));
    case kHeight: return Value(static_cast<int>(bounds.bottom - bounds.top));
    default: break;
    }
    if (index < 0)
        return {};
    return index < kFirstOwnProperty ? control.ReadCommon(index) : control.ReadOwn(index);
}

void WriteControlProperty(Control& control, int index, const Value& value)
{
    RECT bounds = control.Bounds();
    switch (index) {
    case kLeft:
        // Moving keeps the size: a control spanning 10 to 110, set to left 50, is offset by 40 to
        // span 50 to 150.
        OffsetRect(&bounds, LimitPosition(value.AsInt()) - bounds.left, 0);
        control.SetBounds(bounds);
        return;
    case kTop:
        OffsetRect(&bounds, 0, LimitPosition(value.AsInt()) - bounds.top);
        control.SetBounds(bounds);
        return;
    case kWidth:
        // Resizing keeps left and top; a width of -20 is clamped to 0, so right equals left.
        bounds.right = bounds.left + LimitSize(value.AsInt());
        control.SetBounds(bounds);
        return;
    case kHeight:
        bounds.bottom = bounds.top + LimitSize(value.AsInt());
        control.SetBounds(bounds);
        return;
    default:
        break;
    }
    if (index < 0)
        return;
    if (index < kFirstOwnProperty)
        control.WriteCommon(index, value);
    else
        control.WriteOwn(index, value);
}

} // namespace platform::detail
