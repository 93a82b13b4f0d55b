/*
 * Reads a property Value as the type its reader asks for, falling back to 0, the empty text or no
 * bytes when the held kind has no such reading.
 */
#include "platform/runtime/Value.h"

#include <cstdlib>
#include <string>

namespace platform {

std::int32_t Value::AsInt() const
{
    if (const auto* number = std::get_if<std::int32_t>(&value_))
        return *number;
    if (const auto* text = std::get_if<Text>(&value_))
        return static_cast<std::int32_t>(std::strtol(text->c_str(), nullptr, 10));
    return 0;
}

Text Value::AsText() const
{
    if (const auto* text = std::get_if<Text>(&value_))
        return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value_))
        return Text(std::to_string(*number));
    return {};
}

std::span<const std::uint8_t> Value::AsBytes() const
{
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value_))
        return *bytes;
    return {};
}

} // namespace platform
