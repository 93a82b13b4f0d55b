/*
 * Decodes the plain kinds of PNG in two steps. ReadChunks walks the chunk list once, keeping the
 * header, the palette, the transparency key and all IDAT bodies joined in order. Expand refuses
 * unsupported headers and inflates that data with zlib's uncompress into a buffer sized exactly
 * from the header. It then undoes the row filters in place with Unfilter and writes each pixel as
 * premultiplied BGRA through Store. DecodePng runs the two and turns a failed allocation into no
 * result.
 */
#include "platform/imaging/Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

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

// What the chunks of a file say: the header, the image data still compressed, the
// palette and the transparent colour of images without alpha.
struct Chunks {
    Header header;
    std::vector<std::uint8_t> compressed;
    // Every entry starts with alpha 255 in ReadChunks, so indices that tRNS does not reach stay
    // opaque, and indices that PLTE does not set read as opaque black.
    std::array<std::array<std::uint8_t, 4>, 256> palette{}; // R, G, B, A
    // -1 means no key: decoded samples are 0 to 255, so no pixel matches it.
    int transparentGrey = -1;
    std::array<int, 3> transparentRgb{-1, -1, -1};
};

// Deflate packs at most 1032 bytes into one.
constexpr std::size_t kMostInflation = 1032;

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

// The Paeth predictor picks the neighbour closest to a + b - c, with ties going to a, then b.
// Example: a = 10, b = 20, c = 12 gives p = 18 and distances 8, 2 and 6, so b.
std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Undoes the per-row filters in place; rows hold a filter byte and then rowBytes bytes.
bool Unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::uint32_t rows, std::size_t pixelBytes)
{
    // The first row has no row above it, so b and c count as zero there.
    const std::uint8_t* previous = nullptr;
    for (std::uint32_t y = 0; y < rows; ++y) {
        std::uint8_t* row = data.data() + y * (rowBytes + 1);
        const std::uint8_t filter = row[0];
        std::uint8_t* line = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // pixelBytes is at least 1, so for pixels smaller than a byte the left neighbour is
            // the previous byte.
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
        // The next row's filters need this row already unfiltered, which it now is.
        previous = line;
    }
    return true;
}

// Example: r = 200, a = 128 gives (25600 + 127) / 255 = 100.
void Store(std::uint8_t* out, int r, int g, int b, int a)
{
    // Premultiplied, rounded.
    out[0] = static_cast<std::uint8_t>((b * a + 127) / 255);
    out[1] = static_cast<std::uint8_t>((g * a + 127) / 255);
    out[2] = static_cast<std::uint8_t>((r * a + 127) / 255);
    out[3] = static_cast<std::uint8_t>(a);
}

// The chunks up to IEND; nothing for bytes that are no PNG or a chunk that overruns the file.
std::optional<Chunks> ReadChunks(std::span<const std::uint8_t> bytes)
{
    if (!IsPng(bytes))
        return std::nullopt;
    Chunks chunks;
    Header& header = chunks.header;
    for (auto& entry : chunks.palette)
        entry[3] = 255;

    std::size_t at = 8;
    bool ended = false;
    // Each chunk has 4 bytes of length, 4 of type, its body and 4 of CRC, so 12 bytes beyond the
    // body. The loop stops at IEND or when fewer than 12 bytes remain, keeping what it has
    // gathered.
    while (!ended && at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        // The check is written as a subtraction, which cannot wrap because at + 12 is within the
        // file; a length that runs past the end refuses the whole file.
        if (length > bytes.size() - at - 12)
            return std::nullopt;
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* body = &bytes[at + 8];
        // A too-short IHDR is ignored, which leaves the zero header that Supported refuses.
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            header.width = BigEndian32(body);
            header.height = BigEndian32(body + 4);
            header.depth = body[8];
            header.colourType = body[9];
            header.interlace = body[12];
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            for (std::uint32_t i = 0; i < length / 3 && i < 256; ++i)
                chunks.palette[i] = {body[i * 3], body[i * 3 + 1], body[i * 3 + 2], 255};
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            // What tRNS means depends on the colour type, so only a tRNS read after IHDR is
            // understood.
            if (header.colourType == 3) {
                for (std::uint32_t i = 0; i < length && i < 256; ++i)
                    chunks.palette[i][3] = body[i];
            } else if (header.colourType == 0 && length >= 2) {
                chunks.transparentGrey = (body[0] << 8) | body[1];
            } else if (header.colourType == 2 && length >= 6) {
                chunks.transparentRgb = {(body[0] << 8) | body[1], (body[2] << 8) | body[3], (body[4] << 8) | body[5]};
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            chunks.compressed.insert(chunks.compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    return chunks;
}

// The image data inflated, unfiltered and converted; may throw std::bad_alloc.
std::optional<Pixels> Expand(const Chunks& chunks)
{
    const Header& header = chunks.header;
    if (!Supported(header) || chunks.compressed.empty())
        return std::nullopt;

    // At most 16384 x 16384 pixels of 4 bytes: no product here overflows, even in 32 bits.
    const std::size_t bitsPerPixel = static_cast<std::size_t>(Channels(header.colourType)) * header.depth;
    // Rows are rounded up to whole bytes: a 10-pixel, 2-bit palette row holds 20 bits, so 3 bytes,
    // and rawBytes adds 1 filter byte per row.
    const std::size_t rowBytes = (header.width * bitsPerPixel + 7) / 8;
    const std::size_t rawBytes = (rowBytes + 1) * header.height;
    // A header that claims more than its data can inflate to is refused before
    // anything of that size is allocated.
    if (rawBytes / kMostInflation > chunks.compressed.size())
        return std::nullopt;
    std::vector<std::uint8_t> raw(rawBytes);
    // rawSize goes in as the buffer's size and comes back as what was inflated. Data that fills
    // less than the header needs is refused, and data that needs more makes uncompress fail.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    const int inflated =
        uncompress(raw.data(), &rawSize, chunks.compressed.data(), static_cast<uLong>(chunks.compressed.size()));
    if (inflated != Z_OK || rawSize != raw.size())
        return std::nullopt;
    // This is the filters' pixel step: 1 byte for palettes and grey, up to 4 for RGBA.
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
                // Only a grey value exactly equal to the key turns transparent; premultiplying
                // then makes that pixel all zero.
                Store(out, v, v, v, v == chunks.transparentGrey ? 0 : 255);
                break;
            }
            case 2: {
                const std::uint8_t* p = line + x * 3;
                const bool keyed = p[0] == chunks.transparentRgb[0] && p[1] == chunks.transparentRgb[1] &&
                                   p[2] == chunks.transparentRgb[2];
                Store(out, p[0], p[1], p[2], keyed ? 0 : 255);
                break;
            }
            case 3: {
                // Samples pack from the top bit down. Example: depth 2 and x = 5 give bit 10, so
                // byte 1, shift 8 - 2 - 2 = 4 and mask 3.
                const std::size_t bit = x * static_cast<std::size_t>(header.depth);
                const int shift = 8 - header.depth - static_cast<int>(bit % 8);
                const int index = (line[bit / 8] >> shift) & ((1 << header.depth) - 1);
                const auto& entry = chunks.palette[static_cast<std::size_t>(index)];
                Store(out, entry[0], entry[1], entry[2], entry[3]);
                break;
            }
            case 4: {
                const std::uint8_t* p = line + x * 2;
                Store(out, p[0], p[0], p[0], p[1]);
                break;
            }
            // This is colour type 6, the only other type that Supported lets through.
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

} // namespace

std::optional<Pixels> DecodePng(std::span<const std::uint8_t> bytes)
{
    const auto chunks = ReadChunks(bytes);
    if (!chunks)
        return std::nullopt;
    try {
        return Expand(*chunks);
    } catch (const std::bad_alloc&) {
        return std::nullopt; // too large for this process: no picture rather than no program
    }
}

} // namespace platform::imaging
