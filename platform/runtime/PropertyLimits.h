#pragma once
// Limits of the common place and size properties, for controls and windows alike.
#include <algorithm>
#include <cstdint>

namespace platform::detail {

inline constexpr std::int32_t kCoordinateLimit = 32627;

// Left and top: -32,627 ... 32,627.
inline int LimitPosition(std::int32_t value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }
// Width and height: a negative value becomes 0; at most 32,627.
inline int LimitSize(std::int32_t value) { return std::clamp(value, 0, kCoordinateLimit); }

} // namespace platform::detail
