#pragma once
// The operating-system functions library. Its commands (desktop folder, folder
// browser, shortcuts) need nothing at start and provide no control type.
#include "platform/runtime/SupportLibrary.h"

namespace platform::osfunctions {

class OsFunctionsLibrary final : public SupportLibrary {};

} // namespace platform::osfunctions
