#pragma once
// The test executable's RCDATA resources: the archives that the tests unpack.
#include <windows.h>

#include <string_view>

namespace qtest {

// The bytes of RCDATA resource `name`; empty when there is none.
inline std::string_view EmbeddedBytes(const char* name)
{
    const HRSRC found = FindResourceA(nullptr, name, RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    if (!loaded)
        return {};
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

} // namespace qtest
