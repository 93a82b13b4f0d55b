// The progress bar computed per pixel against the shapes it stands for, worked out here
// from their geometry: a translucent pill trough half a pixel in from the box, the
// filled pill with its vertical gradient over the same rows, and a one-pixel outline
// along the trough. Each pixel is the square around its centre, as in GDI+. The
// reference takes the exact area of each shape in each pixel (no sampling), so the only
// difference allowed is what the bar's 4 x 4 samples a pixel can miss at the round ends
// and its integer rounding; and a few columns of the bar are those columns of the whole.
#include "platform/uikit/ProgressbarLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kit_test {
namespace {

using platform::imaging::Pixels;
using platform::uikit::ProgressbarLayer;

// A premultiplied colour, 0..255 a channel, in B, G, R, A order.
using Colour = std::array<double, 4>;

// A pixel of the reference: its colour, and whether a round end of a shape runs
// through it. Elsewhere the shapes' edges run along rows at whole or half pixels.
struct ReferencePixel {
    Colour colour;
    bool roundEnd;
};

Colour Premultiplied(double alpha, double red, double green, double blue)
{
    return {blue * alpha / 255, green * alpha / 255, red * alpha / 255, alpha};
}

// `above` laid over `below` where it covers `coverage` (0..1) of the pixel.
Colour Over(const Colour& below, const Colour& above, double coverage)
{
    Colour out;
    for (int c = 0; c < 4; ++c)
        out[c] = above[c] * coverage + below[c] * (1 - above[3] / 255 * coverage);
    return out;
}

// A horizontal pill: the points within `radius` of the segment from (left, y) to
// (right, y).
struct Pill {
    double left, right, y, radius;

    // Its extent along the line at height `atY`; empty (from > to) where it has none.
    std::pair<double, double> Span(double atY) const
    {
        const double dy = std::abs(atY - y);
        if (dy >= radius)
            return {1, 0};
        const double half = std::sqrt(radius * radius - dy * dy);
        return {left - half, right + half};
    }
};

// The length of [from, to] inside pixel column x, the interval [x - 0.5, x + 0.5].
double Overlap(std::pair<double, double> span, int x)
{
    return std::max(0.0, std::min(span.second, x + 0.5) - std::max(span.first, x - 0.5));
}

// The area of each pixel of one row that a shape covers, summed slice by slice: a span
// adds its length in the one or two columns where it starts and ends, and a whole slice
// to the columns between (kept as a difference array, so a slice costs the same however
// long the span).
class RowArea {
public:
    explicit RowArea(int width) : partial_(width), whole_(width + 1) {}

    void Add(std::pair<double, double> span, double weight)
    {
        if (span.first >= span.second)
            return;
        const int last = static_cast<int>(partial_.size()) - 1;
        const int first = std::clamp(static_cast<int>(std::floor(span.first + 0.5)), 0, last);
        const int end = std::clamp(static_cast<int>(std::floor(span.second + 0.5)), 0, last);
        partial_[first] += weight * Overlap(span, first);
        if (end == first)
            return;
        partial_[end] += weight * Overlap(span, end);
        whole_[first + 1] += weight;
        whole_[end] -= weight;
    }

    std::vector<double> Areas() const
    {
        std::vector<double> areas(partial_.size());
        double whole = 0;
        for (std::size_t x = 0; x < areas.size(); ++x) {
            whole += whole_[x];
            areas[x] = partial_[x] + whole;
        }
        return areas;
    }

private:
    std::vector<double> partial_, whole_;
};

// What the bar should be: each pixel's exact coverage by each shape, integrated over
// thin slices of its height, and the gradient's colour averaged over the filled part.
std::vector<ReferencePixel> Reference(int width, int height, double fraction)
{
    // The trough: the box less half a pixel all round, its ends round (a bar wider than high).
    const double top = 0.5, bottom = height - 0.5, left = 0.5, right = width - 0.5;
    const double radius = std::min(right - left, bottom - top) / 2;
    const double middle = (top + bottom) / 2;
    const Pill trough{left + radius, right - radius, middle, radius};
    // The filled part: the fraction of the trough's length, never shorter than its height.
    const double filled = fraction > 0 ? std::max(bottom - top, (right - left) * std::min(fraction, 1.0)) : 0;
    const Pill done{left + radius, left + filled - radius, middle, radius};
    // The outline: a pen one pixel wide along the trough's edge.
    const Pill outerEdge{trough.left, trough.right, middle, radius + 0.5};
    const Pill innerEdge{trough.left, trough.right, middle, radius - 0.5};

    const Colour troughColour = Premultiplied(110, 0, 0, 0), outlineColour = Premultiplied(60, 255, 255, 255);
    // The gradient runs from a pixel above the trough to a pixel below it.
    const auto gradient = [&](double y) {
        const double t = std::clamp((y - (top - 1)) / (bottom - top + 2), 0.0, 1.0);
        return Premultiplied(255, 0x6B + (0x1F - 0x6B) * t, 0xE0 + (0xA8 - 0xE0) * t, 0x95 + (0x55 - 0x95) * t);
    };
    // The columns a round end about x = end reaches, outline included.
    const auto nearEnd = [&](int x, double end) { return std::abs(x - end) < radius + 1; };

    constexpr int kSlices = 256;
    std::vector<ReferencePixel> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        RowArea troughArea(width), doneArea(width), outlineArea(width);
        std::array<RowArea, 4> doneColour{RowArea(width), RowArea(width), RowArea(width), RowArea(width)};
        for (int slice = 0; slice < kSlices; ++slice) {
            const double sliceY = y - 0.5 + (slice + 0.5) / kSlices;
            troughArea.Add(trough.Span(sliceY), 1.0 / kSlices);
            outlineArea.Add(outerEdge.Span(sliceY), 1.0 / kSlices);
            outlineArea.Add(innerEdge.Span(sliceY), -1.0 / kSlices);
            if (filled > 0) {
                doneArea.Add(done.Span(sliceY), 1.0 / kSlices);
                const Colour sliceColour = gradient(sliceY);
                for (int c = 0; c < 4; ++c)
                    doneColour[c].Add(done.Span(sliceY), sliceColour[c] / kSlices);
            }
        }
        const std::vector<double> troughAreas = troughArea.Areas(), doneAreas = doneArea.Areas(),
                                  outlineAreas = outlineArea.Areas();
        std::array<std::vector<double>, 4> doneColours;
        for (int c = 0; c < 4; ++c)
            doneColours[c] = doneColour[c].Areas();
        for (int x = 0; x < width; ++x) {
            Colour fill{};
            for (int c = 0; c < 4 && doneAreas[x] > 0; ++c)
                fill[c] = doneColours[c][x] / doneAreas[x];
            Colour pixel = Over(Colour{}, troughColour, troughAreas[x]);
            pixel = Over(pixel, fill, doneAreas[x]);
            pixels[static_cast<std::size_t>(y) * width + x] = {
                Over(pixel, outlineColour, outlineAreas[x]),
                nearEnd(x, trough.left) || nearEnd(x, trough.right) || (filled > 0 && nearEnd(x, done.right))};
        }
    }
    return pixels;
}

// Where the computed bar departs from the shapes: away from the round ends, where only
// rounding may differ, and in the round ends, where the samples fall.
struct Departure {
    double worstElsewhere = 0; // the largest difference of a channel of a pixel
    double worstInEnds = 0;
    double meanInEnds = 0; // over every channel of every pixel in the round ends
    // Per channel, the signed differences in the round ends summed and counted in whole
    // pixels (255 units a pixel): what samples miss evens out over an end, a wrong
    // shape does not.
    std::array<double, 4> areaInEnds{};
};

Departure Compare(const Pixels& computed, const std::vector<ReferencePixel>& reference)
{
    Departure d;
    double total = 0;
    int values = 0;
    for (std::size_t i = 0; i < reference.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            const double diff = computed.bgra[i * 4 + c] - reference[i].colour[c];
            if (!reference[i].roundEnd) {
                d.worstElsewhere = std::max(d.worstElsewhere, std::abs(diff));
                continue;
            }
            d.worstInEnds = std::max(d.worstInEnds, std::abs(diff));
            d.areaInEnds[c] += diff / 255;
            total += std::abs(diff);
            ++values;
        }
    d.meanInEnds = total / std::max(values, 1);
    return d;
}

TEST(ProgressbarLayer, IsTheExactShapesButForWhatItsSamplesMiss)
{
    struct Case {
        int width, height;
        double fraction;
    };
    // 0.01 of 502 is shorter than the bar is high: the filled part is as long as that.
    for (const Case& c : {Case{502, 10, 0.0}, Case{502, 10, 0.01}, Case{502, 10, 0.02}, Case{502, 10, 0.37},
                          Case{502, 10, 1.0}, Case{120, 24, 0.5}, Case{120, 24, 0.9}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.fraction);
        const Pixels computed = ProgressbarLayer(c.width, c.height, c.fraction, 0, c.width);
        ASSERT_EQ(computed.width, c.width);
        ASSERT_EQ(computed.height, c.height);
        ASSERT_EQ(computed.bgra.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        const Departure d = Compare(computed, Reference(c.width, c.height, c.fraction));
        // Away from the ends the edges lie on the samples' rows or between them: rounding only.
        EXPECT_LE(d.worstElsewhere, 1.0);
        // Across a smooth edge a 4 x 4 grid misses at most two sixteenths of a pixel.
        EXPECT_LE(d.worstInEnds, 255.0 * 2 / 16);
        EXPECT_LE(d.meanInEnds, 0.75);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_LE(std::abs(d.areaInEnds[channel]), 1.0) << "channel " << channel << " (B, G, R, A)";
    }
}

TEST(ProgressbarLayer, AFewColumnsAreThoseColumnsOfTheWhole)
{
    const Pixels whole = ProgressbarLayer(502, 10, 0.5, 0, 502);
    for (const auto& [from, to] : {std::pair{0, 7}, std::pair{240, 262}, std::pair{495, 502}}) {
        const Pixels part = ProgressbarLayer(502, 10, 0.5, from, to);
        ASSERT_EQ(part.width, to - from);
        for (int y = 0; y < 10; ++y)
            EXPECT_TRUE(std::equal(part.bgra.begin() + y * part.width * 4, part.bgra.begin() + (y + 1) * part.width * 4,
                                   whole.bgra.begin() + (y * 502 + from) * 4))
                << "row " << y << ", columns " << from << ".." << to;
    }
}

} // namespace
} // namespace kit_test
