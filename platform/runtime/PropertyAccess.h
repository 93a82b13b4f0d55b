#pragma once
// Reading and writing a control's property by index: the common place and size
// (0 to 3) with their limits, the common 4 to 7, and the type's own from 8.
#include "platform/runtime/Control.h"

namespace platform::detail {

Value ReadControlProperty(const Control& control, int index);
void WriteControlProperty(Control& control, int index, const Value& value);

} // namespace platform::detail
