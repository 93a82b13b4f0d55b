#pragma once
// The compression library: registers the ZIP control ("ZipControl").
#include "platform/runtime/SupportLibrary.h"

namespace platform::zip {

class CompressionLibrary final : public SupportLibrary {
public:
    void Start(ControlTypeRegistry& registry) override;
};

} // namespace platform::zip
