#pragma once
#include "platform/runtime/Routine.h"

#include <span>

namespace setup {

// Every routine that the window templates may bind, by name.
std::span<const platform::NamedRoutine> ProgramRoutines();

} // namespace setup
