/*
 * Finds the executable's RCDATA resource by name and returns a view of its bytes at the size the
 * system reports. A failed lookup, load or lock gives an empty span.
 */
#include "platform/runtime/Resources.h"

#include <windows.h>

namespace platform {

std::span<const std::uint8_t> ResourceBytes(const char* name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
}

} // namespace platform
