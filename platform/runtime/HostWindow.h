#pragma once
// One loaded window of the program: its top-level HWND, its controls (owned here)
// and the hooks by which support libraries take part in its messages.
#include "platform/runtime/Control.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

// A support library's hook into a window's messages, offered every message before
// the runtime's own handling. Return a result to consume the message.
class MessageFilter {
public:
    virtual ~MessageFilter() = default;
    virtual std::optional<LRESULT> Filter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The control under a point of the window's client area that draws on the window's
    // surface (no window of its own), or nullptr. Lets the runtime raise its common mouse
    // events for such controls too.
    virtual Control* SurfaceControlAt(POINT /*client*/) const { return nullptr; }
};

// Per-window data that a support library attaches to a window, destroyed with it.
class WindowExtension {
public:
    virtual ~WindowExtension() = default;
};

class HostWindow {
public:
    virtual ~HostWindow() = default;

    virtual HWND Handle() const = 0;
    virtual int Number() const = 0;
    // A control of this window by number, or nullptr.
    virtual Control* FindControl(int number) const = 0;
    // Every control, in template order.
    virtual const std::vector<std::unique_ptr<Control>>& Controls() const = 0;
    // Filters run in the order added; the first result wins.
    virtual void AddMessageFilter(MessageFilter* filter) = 0;
    virtual void RemoveMessageFilter(MessageFilter* filter) = 0;

    // The extension of type T, created on first use and destroyed with the window.
    template <typename T>
    T& Extension()
    {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }

protected:
    // For the implementation's destructor, once the controls are gone: extensions may
    // still call the window (RemoveMessageFilter) while they are destroyed.
    void DestroyExtensions()
    {
        auto gone = std::move(extensions_);
        extensions_.clear();
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<WindowExtension>> extensions_;
};

} // namespace platform
