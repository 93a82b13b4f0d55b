/*
 * Picks a decoder by the leading signature bytes; only JPEGs use the size hint, and any other kind
 * gives nothing.
 */
#include "platform/imaging/Decode.h"

#include "platform/imaging/Png.h"

namespace platform::imaging {

std::optional<Pixels> DecodeImage(std::span<const std::uint8_t> bytes, int minWidth, int minHeight)
{
    if (IsJpeg(bytes))
        return DecodeJpeg(bytes, minWidth, minHeight);
    if (IsPng(bytes))
        return DecodePng(bytes);
    return std::nullopt;
}

} // namespace platform::imaging
