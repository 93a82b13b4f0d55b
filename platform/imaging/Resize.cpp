#include "platform/imaging/Resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::imaging {

namespace {

// The source pixels that make one target pixel along an axis, with weights in 1/65536.
struct Span {
    int first = 0;
    std::vector<std::uint32_t> weights;
};

std::vector<Span> Spans(int sourceSize, int targetSize)
{
    std::vector<Span> spans(static_cast<std::size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        double from = t * scale, to = (t + 1) * scale;
        if (scale < 1) {
            // Enlarging: a pixel-wide window centred on the target pixel's centre.
            const double centre = (t + 0.5) * scale;
            from = centre - 0.5;
            to = centre + 0.5;
        }
        from = std::max(0.0, from);
        to = std::min<double>(sourceSize, to);
        Span& span = spans[static_cast<std::size_t>(t)];
        span.first = std::min(sourceSize - 1, static_cast<int>(std::floor(from)));
        const int last = std::max(span.first, std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1));
        double total = 0;
        std::vector<double> raw;
        for (int s = span.first; s <= last; ++s) {
            const double overlap = std::max(0.0, std::min<double>(to, s + 1) - std::max<double>(from, s));
            raw.push_back(overlap);
            total += overlap;
        }
        if (total <= 0) {
            raw.assign(1, 1.0);
            total = 1;
        }
        std::uint32_t given = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto weight = static_cast<std::uint32_t>(std::lround(raw[i] / total * 65536));
            span.weights.push_back(weight);
            given += weight;
        }
        span.weights.back() += 65536 - given; // the weights add up to exactly one
    }
    return spans;
}

// One source row resampled across into 8.8 fixed point per channel (keeps the sums
// down within 32 bits).
void ResampleRow(const std::uint8_t* in, const std::vector<Span>& across, std::uint32_t* out)
{
    for (const Span& span : across) {
        std::uint32_t b = 0, g = 0, r = 0, a = 0;
        const std::uint8_t* p = in + static_cast<std::size_t>(span.first) * 4;
        for (std::uint32_t weight : span.weights) {
            b += p[0] * weight;
            g += p[1] * weight;
            r += p[2] * weight;
            a += p[3] * weight;
            p += 4;
        }
        out[0] = b >> 8;
        out[1] = g >> 8;
        out[2] = r >> 8;
        out[3] = a >> 8;
        out += 4;
    }
}

} // namespace

Pixels Resize(const Pixels& source, int width, int height)
{
    if (width == source.width && height == source.height)
        return source;
    Pixels target{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0)
        return target;
    // Across, then down. Only the few source rows that one target row needs are kept
    // resampled across (the spans go down in order): a buffer of the whole image
    // costs more in fresh memory than the arithmetic does.
    const auto across = Spans(source.width, width);
    const auto down = Spans(source.height, height);
    const std::size_t rowValues = static_cast<std::size_t>(width) * 4;
    std::size_t kept = 1;
    for (const Span& span : down)
        kept = std::max(kept, span.weights.size());
    std::vector<std::uint32_t> rows(rowValues * kept);
    std::vector<int> rowIn(kept, -1); // which source row each slot holds
    // The weights down add up to 65536 and a value across is at most 255 << 8: a sum
    // stays below 2^32 even with the rounding added (32-bit arithmetic is what an i686
    // processor, or its emulation, does fastest).
    std::vector<std::uint32_t> sums(rowValues);
    for (int y = 0; y < height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        std::fill(sums.begin(), sums.end(), 0);
        int sourceRow = span.first;
        for (std::uint32_t weight : span.weights) {
            const std::size_t slot = static_cast<std::size_t>(sourceRow) % kept;
            std::uint32_t* row = rows.data() + slot * rowValues;
            if (rowIn[slot] != sourceRow) {
                ResampleRow(source.bgra.data() + static_cast<std::size_t>(sourceRow) * source.width * 4, across, row);
                rowIn[slot] = sourceRow;
            }
            for (std::size_t i = 0; i < rowValues; ++i)
                sums[i] += row[i] * weight;
            ++sourceRow;
        }
        std::uint8_t* out = target.bgra.data() + static_cast<std::size_t>(y) * rowValues;
        for (std::size_t i = 0; i < rowValues; ++i)
            out[i] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sums[i] + (1u << 23)) >> 24));
    }
    return target;
}

} // namespace platform::imaging
