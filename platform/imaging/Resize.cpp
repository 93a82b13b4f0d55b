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

} // namespace

Pixels Resize(const Pixels& source, int width, int height)
{
    if (width == source.width && height == source.height)
        return source;
    Pixels target{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0)
        return target;

    // Across first, into 16.16 fixed point per channel, then down.
    const auto across = Spans(source.width, width);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * source.height * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* in = source.bgra.data() + static_cast<std::size_t>(y) * source.width * 4;
        std::uint32_t* out = rows.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const Span& span = across[static_cast<std::size_t>(x)];
            std::uint32_t sum[4] = {};
            const std::uint8_t* p = in + static_cast<std::size_t>(span.first) * 4;
            for (std::uint32_t weight : span.weights) {
                for (int c = 0; c < 4; ++c)
                    sum[c] += p[c] * weight;
                p += 4;
            }
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = sum[c] >> 8; // 8.8 fixed point keeps the next sum within 32 bits
        }
    }
    const auto down = Spans(source.height, height);
    for (int y = 0; y < height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        std::uint8_t* out = target.bgra.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width * 4; ++x) {
            std::uint64_t sum = 0;
            const std::uint32_t* p = rows.data() + static_cast<std::size_t>(span.first) * width * 4 + x;
            for (std::uint32_t weight : span.weights) {
                sum += static_cast<std::uint64_t>(*p) * weight;
                p += static_cast<std::size_t>(width) * 4;
            }
            out[x] = static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (sum + (1u << 23)) >> 24));
        }
    }
    return target;
}

} // namespace platform::imaging
