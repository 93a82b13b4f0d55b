#pragma once
// The special-functions library. Its commands (a pause that keeps processing
// events) need nothing at start and provide no control type.
#include "platform/runtime/SupportLibrary.h"

namespace platform::specialfunctions {

class SpecialFunctionsLibrary final : public platform::SupportLibrary {
public:
    void Start(platform::ControlTypeRegistry& registry) override;
};

} // namespace platform::specialfunctions
