/*
 * Defines the library's Start as doing nothing: it needs no setup and registers no control types.
 */
#include "platform/specialfunctions/SpecialFunctionsLibrary.h"

namespace platform::specialfunctions {

void SpecialFunctionsLibrary::Start(platform::ControlTypeRegistry&) {}

} // namespace platform::specialfunctions
