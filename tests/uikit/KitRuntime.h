#pragma once
// The runtime started with the support libraries that the kit's tests and programs
// use: the runtime's own, the UI kit, the extended controls and the compression library.
#include "platform/extcontrols/ExtendedControlsLibrary.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/Runtime.h"
#include "platform/uikit/UiKitLibrary.h"
#include "platform/zip/CompressionLibrary.h"

#include <span>

namespace kit_test {

inline void StartKitRuntime(const char* templatesResource, std::span<const platform::NamedRoutine> routines)
{
    static platform::CoreLibrary core;
    static platform::uikit::UiKitLibrary uiKit;
    static platform::extcontrols::ExtendedControlsLibrary extendedControls;
    static platform::zip::CompressionLibrary compression;
    static platform::SupportLibrary* const libraries[] = {&core, &uiKit, &extendedControls, &compression};
    platform::StartRuntime({templatesResource, libraries, {}, routines});
}

} // namespace kit_test
