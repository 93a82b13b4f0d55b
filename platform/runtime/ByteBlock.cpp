/*
 * Reads counted byte blocks from memory or from the executable's resources.
 */
#include "platform/runtime/ByteBlock.h"

#include "platform/runtime/Resources.h"

#include <cstring>

namespace platform {

ByteBlock ByteBlock::FromCounted(std::span<const std::uint8_t> counted)
{
    constexpr std::size_t kHead = 8; // 32-bit dimensions, 32-bit length
    if (counted.size() < kHead)
        return {};
    std::uint32_t dimensions = 0, length = 0;
    std::memcpy(&dimensions, counted.data(), 4);
    std::memcpy(&length, counted.data() + 4, 4);
    // Comparing with the remaining size avoids overflow; with 13 bytes and length 5 the view holds
    // bytes 8 to 12, and any extra bytes are ignored.
    if (dimensions != 1 || length > counted.size() - kHead)
        return {};
    return ByteBlock(counted.subspan(kHead, length));
}

ByteBlock ByteBlock::FromResource(const char* name)
{
    return FromCounted(ResourceBytes(name));
}

} // namespace platform
