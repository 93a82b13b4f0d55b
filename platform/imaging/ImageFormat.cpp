/*
 * Tells PNG from JPEG by their signatures and reads the pixel size without decoding. A PNG's size
 * comes from fixed offsets in its first chunk; a JPEG's comes from walking its marker segments to
 * the first frame header.
 */
#include "platform/imaging/ImageFormat.h"

#include <algorithm>
#include <iterator>

namespace platform::imaging {

namespace {

int BigEndian16(std::span<const std::uint8_t> b, std::size_t at)
{
    return (b[at] << 8) | b[at + 1];
}

std::optional<Dimensions> JpegDimensions(std::span<const std::uint8_t> b)
{
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const int length = BigEndian16(b, at + 2);
        // Start-of-frame markers C0..CF, except DHT (C4), JPG (C8) and DAC (CC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 9 <= b.size())
            return Dimensions{BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
        // A segment's length counts its own two bytes but not the marker's, hence the step of 2 +
        // length.
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

} // namespace

bool IsJpeg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool IsPng(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() > sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

std::optional<Dimensions> ReadDimensions(std::span<const std::uint8_t> bytes)
{
    if (IsPng(bytes)) {
        if (bytes.size() < 24)
            return std::nullopt;
        auto number = [&](std::size_t at) {
            return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]);
        };
        // After 8 bytes of signature come IHDR's length and type, 4 bytes each, so the width is at
        // 16 and the height at 20.
        return Dimensions{number(16), number(20)};
    }
    if (IsJpeg(bytes))
        return JpegDimensions(bytes);
    return std::nullopt;
}

} // namespace platform::imaging
