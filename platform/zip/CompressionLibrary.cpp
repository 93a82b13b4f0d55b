/*
 * Hands the registry a factory for ZipControl at library start, so the control can be created by
 * that name.
 */
#include "platform/zip/CompressionLibrary.h"

#include "platform/zip/ZipControl.h"

namespace platform::zip {

void CompressionLibrary::Start(ControlTypeRegistry& registry)
{
    registry.RegisterControlType("ZipControl", FactoryOf<ZipControl>());
}

} // namespace platform::zip
