#pragma once
// A support library of the runtime (the UI kit, the extension libraries): started in
// the order the program lists them, it registers the control types it provides.
#include "platform/runtime/Control.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

using ControlFactory = std::function<std::unique_ptr<Control>(ControlSetup)>;

// The factory of a control type that is built from its setup alone.
template <typename T>
ControlFactory FactoryOf()
{
    return [](ControlSetup setup) -> std::unique_ptr<Control> { return std::make_unique<T>(std::move(setup)); };
}

class ControlTypeRegistry {
public:
    virtual ~ControlTypeRegistry() = default;
    // `type` is the name that window templates use, e.g. "ButtonEx".
    virtual void RegisterControlType(std::string_view type, ControlFactory factory) = 0;
};

class SupportLibrary {
public:
    virtual ~SupportLibrary() = default;
    // A library without control types has nothing to do at start.
    virtual void Start(ControlTypeRegistry& /*registry*/) {}
    // The runtime's end notice, given once while the program ends normally.
    virtual void End() {}
};

} // namespace platform
