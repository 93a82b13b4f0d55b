#pragma once
// Owners for the COM resources that the shell commands hold.
#include "platform/runtime/Win32Handles.h"

#include <objbase.h>
#include <shlobj.h>

#include <memory>

namespace platform::detail {

// COM for the calling thread, for as long as the object lives. The runtime has
// normally initialised it already; then this only adds a balanced reference. A thread
// already in another apartment model keeps it, and nothing is undone for it.
class ComApartment {
public:
    ComApartment() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComApartment()
    {
        if (initialized_)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_;
};

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPointer = std::unique_ptr<Interface, ComReleaser>;

using UniqueIdList = UniqueHandle<LPITEMIDLIST, CoTaskMemFree>;

} // namespace platform::detail
