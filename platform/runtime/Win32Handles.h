#pragma once
// Owning wrappers for the Win32 handles that the runtime keeps.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace platform::detail {

struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct ModuleReleaser {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleReleaser>;

} // namespace platform::detail
