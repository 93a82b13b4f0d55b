// The PNG decoder on files made here: a well-formed one and damaged variants of it.
// A damaged file gives no image, never a crash or an allocation of what its header claims.
#include "platform/imaging/Png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::imaging::DecodePng;

void Append32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes Chunk(const char* type, const Bytes& body)
{
    Bytes chunk;
    chunk.reserve(12 + body.size());
    Append32(chunk, static_cast<std::uint32_t>(body.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    Append32(chunk, static_cast<std::uint32_t>(crc));
    return chunk;
}

struct Header {
    std::uint32_t width = 2, height = 2;
    std::uint8_t depth = 8, colourType = 6, interlace = 0;
};

Bytes Ihdr(const Header& h)
{
    Bytes body;
    Append32(body, h.width);
    Append32(body, h.height);
    body.insert(body.end(), {h.depth, h.colourType, 0, 0, h.interlace});
    return Chunk("IHDR", body);
}

Bytes Deflated(const Bytes& raw)
{
    Bytes out(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = static_cast<uLongf>(out.size());
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

Bytes Png(const std::vector<Bytes>& chunks)
{
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& chunk : chunks)
        file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// 2 x 2 RGBA; the second row repeats the first through the Up filter.
const Bytes kRows = {0, 255, 0, 0, 255, 200, 100, 50, 128,
                     2, 0, 0, 0, 0, 0, 0, 0, 0};

// The parts of the well-formed file, for the cases to damage one of them.
struct Parts {
    Header header;
    Bytes rows = kRows;
    std::function<Bytes(const Bytes&)> compress = Deflated; // the rows into IDAT's body
    std::vector<Bytes> before;                              // chunks between IHDR and IDAT
    bool withIhdr = true;
};

Bytes Make(const Parts& parts)
{
    std::vector<Bytes> chunks;
    if (parts.withIhdr)
        chunks.push_back(Ihdr(parts.header));
    chunks.insert(chunks.end(), parts.before.begin(), parts.before.end());
    chunks.push_back(Chunk("IDAT", parts.compress(parts.rows)));
    chunks.push_back(Chunk("IEND", {}));
    return Png(chunks);
}

TEST(PngDecoder, DecodesTheWellFormedFileToPremultipliedPixels)
{
    const auto pixels = DecodePng(Make({}));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 2);
    EXPECT_EQ(pixels->height, 2);
    // B, G, R, A; the second pixel's colour scaled by its alpha 128.
    const Bytes expected = {0, 0, 255, 255, 25, 50, 100, 128, 0, 0, 255, 255, 25, 50, 100, 128};
    EXPECT_EQ(pixels->bgra, expected);
}

// A file made with one part changed.
std::function<Bytes()> Changed(std::function<void(Parts&)> change)
{
    return [change] {
        Parts parts;
        change(parts);
        return Make(parts);
    };
}

// The well-formed file with its bytes damaged.
std::function<Bytes()> Damaged(std::function<void(Bytes&)> damage)
{
    return [damage] {
        Bytes file = Make({});
        damage(file);
        return file;
    };
}

constexpr std::size_t kIhdrLength = 8; // where the first chunk's length stands

struct Damage {
    const char* what;
    std::function<Bytes()> file;
};

const Damage kDamaged[] = {
    {"signature only", [] { return Png({}); }},
    {"no header chunk", Changed([](Parts& p) { p.withIhdr = false; })},
    {"header chunk too short", [] { return Png({Chunk("IHDR", Bytes(12, 1)), Chunk("IDAT", Deflated(kRows))}); }},
    {"zero width", Changed([](Parts& p) { p.header.width = 0; })},
    {"zero height", Changed([](Parts& p) { p.header.height = 0; })},
    {"width beyond any screen", Changed([](Parts& p) { p.header.width = 16385; })},
    {"width with the top bit set", Changed([](Parts& p) { p.header.width = 0xFFFFFFFFu; })},
    {"huge image claimed by tiny data", Changed([](Parts& p) { p.header.width = p.header.height = 16384; })},
    {"16-bit samples", Changed([](Parts& p) { p.header.depth = 16; })},
    {"palette of 3 bits", Changed([](Parts& p) { p.header = {2, 2, 3, 3, 0}; })},
    {"unknown colour type", Changed([](Parts& p) { p.header.colourType = 5; })},
    {"interlaced", Changed([](Parts& p) { p.header.interlace = 1; })},
    {"unknown row filter", Changed([](Parts& p) { p.rows[9] = 5; })},
    {"rows too short", Changed([](Parts& p) { p.rows.pop_back(); })},
    {"rows too long", Changed([](Parts& p) { p.rows.push_back(0); })},
    {"image data not deflated", Changed([](Parts& p) { p.compress = [](const Bytes& rows) { return rows; }; })},
    {"deflated data cut short", Changed([](Parts& p) {
         p.compress = [](const Bytes& rows) {
             Bytes data = Deflated(rows);
             data.resize(data.size() / 2);
             return data;
         };
     })},
    {"no image data", [] { return Png({Ihdr({}), Chunk("IEND", {})}); }},
    {"image data after the end", [] { return Png({Ihdr({}), Chunk("IEND", {}), Chunk("IDAT", Deflated(kRows))}); }},
    {"chunk longer than the file", Damaged([](Bytes& file) { file[kIhdrLength + 3] = 0xFF; })},
    {"chunk length of 4 GiB",
     Damaged([](Bytes& file) { std::fill_n(file.begin() + kIhdrLength, 4, std::uint8_t{0xFF}); })},
    {"file cut inside the image data", Damaged([](Bytes& file) { file.resize(file.size() - 20); })},
};

TEST(PngDecoder, GivesNoImageForADamagedFile)
{
    for (const Damage& damage : kDamaged) {
        SCOPED_TRACE(damage.what);
        EXPECT_FALSE(DecodePng(damage.file()));
    }
}

TEST(PngDecoder, SurvivesPaletteEntriesThatAreMissingOrOverlong)
{
    // 1-bit palette, 2 x 2: a PLTE of one entry and two stray bytes, so index 1 has none;
    // a tRNS longer than any palette.
    Parts parts;
    parts.header = {2, 2, 1, 3, 0};
    parts.rows = {0, 0b01000000, 0, 0b10000000};
    parts.before = {Chunk("PLTE", {10, 20, 30, 40, 50}), Chunk("tRNS", Bytes(300, 255))};
    const auto pixels = DecodePng(Make(parts));
    ASSERT_TRUE(pixels);
    const Bytes entryZero = {30, 20, 10, 255}, missing = {0, 0, 0, 255};
    EXPECT_EQ(Bytes(pixels->bgra.begin(), pixels->bgra.begin() + 4), entryZero);
    EXPECT_EQ(Bytes(pixels->bgra.begin() + 4, pixels->bgra.begin() + 8), missing);
}

} // namespace
