#pragma once
// The executable's RCDATA resources, which stay mapped for the life of the process.
#include <cstdint>
#include <span>

namespace platform {

// The bytes of RCDATA resource `name` of the executable; empty when there is none.
std::span<const std::uint8_t> ResourceBytes(const char* name);

} // namespace platform
