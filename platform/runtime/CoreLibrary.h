#pragma once
// The runtime's own support library, started first. Its control types come with
// the controls that belong to the runtime itself.
#include "platform/runtime/SupportLibrary.h"

namespace platform {

class CoreLibrary final : public SupportLibrary {
public:
    void Start(ControlTypeRegistry& registry) override;
};

} // namespace platform
