#pragma once
// The special-functions library. Its commands (a pause that keeps processing
// events) need nothing at start and provide no control type.
#include "platform/runtime/SupportLibrary.h"

namespace platform::specialfunctions {

class SpecialFunctionsLibrary final : public SupportLibrary {};

} // namespace platform::specialfunctions
