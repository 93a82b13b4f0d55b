#pragma once
// The program's routines as the runtime calls them: event handlers bound by name in
// the window templates. A handler takes up to three 32-bit integers (the event's
// arguments); missing arguments are passed as 0. Most return nothing; a handler of an
// event that asks the program something (a window's close query) returns its answer.
#include "platform/runtime/Control.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// What a routine answered; nothing for a routine that returns nothing.
using RoutineAnswer = std::optional<std::int32_t>;
using RoutineCall = std::function<RoutineAnswer(EventArgs)>;

struct NamedRoutine {
    template <typename Call>
    NamedRoutine(std::string_view routineName, Call routine) : name(routineName), call(Answering(std::move(routine)))
    {
    }

    std::string_view name;
    RoutineCall call;

private:
    template <typename Call>
    static RoutineCall Answering(Call routine)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Call&, EventArgs>>)
            return [routine = std::move(routine)](EventArgs args) mutable -> RoutineAnswer {
                routine(args);
                return std::nullopt;
            };
        else
            return [routine = std::move(routine)](EventArgs args) mutable -> RoutineAnswer {
                return static_cast<std::int32_t>(routine(args));
            };
    }
};

namespace detail {
inline std::int32_t Arg(EventArgs args, std::size_t i) { return i < args.size() ? args[i] : 0; }
}

inline NamedRoutine Routine(std::string_view name, void (*handler)())
{
    return {name, [handler](EventArgs) { handler(); }};
}
inline NamedRoutine Routine(std::string_view name, std::int32_t (*handler)())
{
    return {name, [handler](EventArgs) { return handler(); }};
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
