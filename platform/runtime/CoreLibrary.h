#pragma once
// The runtime's own support library, started first: it registers the controls that
// belong to the runtime itself (the picture box). Target platform_core.
#include "platform/runtime/SupportLibrary.h"

namespace platform {

class CoreLibrary final : public SupportLibrary {
public:
    void Start(ControlTypeRegistry& registry) override;
};

} // namespace platform
