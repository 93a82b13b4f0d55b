#pragma once
// The program's routines as the runtime calls them: event handlers bound by name in
// the window templates. A handler takes up to three 32-bit integers (the event's
// arguments) and returns nothing; missing arguments are passed as 0.
#include "platform/runtime/Control.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

struct NamedRoutine {
    std::string_view name;
    std::function<void(EventArgs)> call;
};

namespace detail {
inline std::int32_t Arg(EventArgs args, std::size_t i) { return i < args.size() ? args[i] : 0; }
}

inline NamedRoutine Routine(std::string_view name, void (*handler)())
{
    return {name, [handler](EventArgs) { handler(); }};
}
inline NamedRoutine Routine(std::string_view name, void (*handler)(std::int32_t, std::int32_t))
{
    return {name, [handler](EventArgs a) { handler(detail::Arg(a, 0), detail::Arg(a, 1)); }};
}
inline NamedRoutine Routine(std::string_view name, void (*handler)(std::int32_t, std::int32_t, std::int32_t))
{
    return {name, [handler](EventArgs a) { handler(detail::Arg(a, 0), detail::Arg(a, 1), detail::Arg(a, 2)); }};
}

} // namespace platform
