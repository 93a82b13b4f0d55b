#include "platform/imaging/Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace platform::imaging {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

struct Header {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
};

int Channels(int colourType)
{
    switch (colourType) {
    case 0: return 1; // grey
    case 2: return 3; // RGB
    case 3: return 1; // palette index
    case 4: return 2; // grey, alpha
    case 6: return 4; // RGBA
    default: return 0;
    }
}

bool Supported(const Header& h)
{
    if (h.width == 0 || h.height == 0 || h.width > 16384 || h.height > 16384 || h.interlace != 0)
        return false;
    if (h.colourType == 3)
        return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8;
    return h.depth == 8 && Channels(h.colourType) != 0;
}

std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Undoes the per-row filters in place; rows hold a filter byte and then rowBytes bytes.
bool Unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::uint32_t rows, std::size_t pixelBytes)
{
    const std::uint8_t* previous = nullptr;
    for (std::uint32_t y = 0; y < rows; ++y) {
        std::uint8_t* row = data.data() + y * (rowBytes + 1);
        const std::uint8_t filter = row[0];
        std::uint8_t* line = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= pixelBytes ? line[i - pixelBytes] : 0;
            const int b = previous ? previous[i] : 0;
            const int c = previous && i >= pixelBytes ? previous[i - pixelBytes] : 0;
            switch (filter) {
            case 0: break;
            case 1: line[i] = static_cast<std::uint8_t>(line[i] + a); break;
            case 2: line[i] = static_cast<std::uint8_t>(line[i] + b); break;
            case 3: line[i] = static_cast<std::uint8_t>(line[i] + ((a + b) >> 1)); break;
            case 4: line[i] = static_cast<std::uint8_t>(line[i] + Paeth(a, b, c)); break;
            default: return false;
            }
        }
        previous = line;
    }
    return true;
}

void Store(std::uint8_t* out, int r, int g, int b, int a)
{
    // Premultiplied, rounded.
    out[0] = static_cast<std::uint8_t>((b * a + 127) / 255);
    out[1] = static_cast<std::uint8_t>((g * a + 127) / 255);
    out[2] = static_cast<std::uint8_t>((r * a + 127) / 255);
    out[3] = static_cast<std::uint8_t>(a);
}

} // namespace

std::optional<Pixels> DecodePng(std::span<const std::uint8_t> bytes)
{
    if (!IsPng(bytes))
        return std::nullopt;
    Header header;
    std::vector<std::uint8_t> compressed;
    std::array<std::array<std::uint8_t, 4>, 256> palette{};
    for (auto& entry : palette)
        entry[3] = 255;
    int transparentGrey = -1;
    std::array<int, 3> transparentRgb{-1, -1, -1};

    std::size_t at = 8;
    bool ended = false;
    while (!ended && at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12)
            return std::nullopt;
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* body = &bytes[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            header.width = BigEndian32(body);
            header.height = BigEndian32(body + 4);
            header.depth = body[8];
            header.colourType = body[9];
            header.interlace = body[12];
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            for (std::uint32_t i = 0; i < length / 3 && i < 256; ++i)
                palette[i] = {body[i * 3], body[i * 3 + 1], body[i * 3 + 2], 255};
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            if (header.colourType == 3) {
                for (std::uint32_t i = 0; i < length && i < 256; ++i)
                    palette[i][3] = body[i];
            } else if (header.colourType == 0 && length >= 2) {
                transparentGrey = (body[0] << 8) | body[1];
            } else if (header.colourType == 2 && length >= 6) {
                transparentRgb = {(body[0] << 8) | body[1], (body[2] << 8) | body[3], (body[4] << 8) | body[5]};
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (!Supported(header) || compressed.empty())
        return std::nullopt;

    const std::size_t bitsPerPixel = static_cast<std::size_t>(Channels(header.colourType)) * header.depth;
    const std::size_t rowBytes = (header.width * bitsPerPixel + 7) / 8;
    std::vector<std::uint8_t> raw((rowBytes + 1) * header.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size())
        return std::nullopt;
    if (!Unfilter(raw, rowBytes, header.height, std::max<std::size_t>(1, bitsPerPixel / 8)))
        return std::nullopt;

    Pixels pixels{static_cast<int>(header.width), static_cast<int>(header.height),
                  std::vector<std::uint8_t>(static_cast<std::size_t>(header.width) * header.height * 4)};
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const std::uint8_t* line = raw.data() + y * (rowBytes + 1) + 1;
        std::uint8_t* out = pixels.bgra.data() + static_cast<std::size_t>(y) * header.width * 4;
        for (std::uint32_t x = 0; x < header.width; ++x, out += 4) {
            switch (header.colourType) {
            case 0: {
                const int v = line[x];
                Store(out, v, v, v, v == transparentGrey ? 0 : 255);
                break;
            }
            case 2: {
                const std::uint8_t* p = line + x * 3;
                const bool keyed = p[0] == transparentRgb[0] && p[1] == transparentRgb[1] && p[2] == transparentRgb[2];
                Store(out, p[0], p[1], p[2], keyed ? 0 : 255);
                break;
            }
            case 3: {
                const std::size_t bit = x * static_cast<std::size_t>(header.depth);
                const int shift = 8 - header.depth - static_cast<int>(bit % 8);
                const int index = (line[bit / 8] >> shift) & ((1 << header.depth) - 1);
                const auto& entry = palette[static_cast<std::size_t>(index)];
                Store(out, entry[0], entry[1], entry[2], entry[3]);
                break;
            }
            case 4: {
                const std::uint8_t* p = line + x * 2;
                Store(out, p[0], p[0], p[0], p[1]);
                break;
            }
            default: {
                const std::uint8_t* p = line + x * 4;
                Store(out, p[0], p[1], p[2], p[3]);
                break;
            }
            }
        }
    }
    return pixels;
}

} // namespace platform::imaging
