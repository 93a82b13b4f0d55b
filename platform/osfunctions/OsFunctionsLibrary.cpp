/*
 * Operating-system functions support with an empty start: it registers no control type.
 */
#include "platform/osfunctions/OsFunctionsLibrary.h"

namespace platform::osfunctions {

void OsFunctionsLibrary::Start(platform::ControlTypeRegistry&) {}

} // namespace platform::osfunctions
