#pragma once
// The start-up description that StartRuntime reads: where the window templates
// lie, the support libraries in their start order, the functions called by name
// and the routines that the templates bind.
#include "platform/runtime/Runtime.h"

namespace setup {

// Called by name by the folder controls.
inline constexpr platform::ExternalFunctionName kPathIsDirectory{"shlwapi.dll", "PathIsDirectoryA"};

// The RCDATA resource that holds both window templates.
inline constexpr char kWindowTemplates[] = "WINDOW_TEMPLATES";

const platform::StartupDescription& ProgramStartup();

} // namespace setup
