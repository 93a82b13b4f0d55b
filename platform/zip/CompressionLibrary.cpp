#include "platform/zip/CompressionLibrary.h"

#include "platform/zip/ZipControl.h"

namespace platform::zip {

void CompressionLibrary::Start(ControlTypeRegistry& registry)
{
    registry.RegisterControlType("ZipControl", [](ControlSetup setup) -> std::unique_ptr<Control> {
        return std::make_unique<ZipControl>(std::move(setup));
    });
}

} // namespace platform::zip
