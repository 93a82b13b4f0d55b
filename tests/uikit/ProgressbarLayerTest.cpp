// The progress bar computed per pixel looks like GDI+'s drawing of the same shapes: a translucent pill trough, the filled pill with its vertical
// gradient, a faint outline; and a few columns of it are those columns of the whole.
#include "platform/uikit/Drawing.h"
#include "platform/uikit/ProgressbarLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kit_test {
namespace {

using platform::imaging::Pixels;
using platform::uikit::ProgressbarLayer;

// The bar drawn with GDI+ paths onto a transparent bitmap, as premultiplied pixels.
Pixels DrawnWithPaths(int width, int height, double fraction)
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::RectF track(0.5f, 0.5f, width - 1.0f, height - 1.0f);
        const float radius = std::min(track.Width, track.Height) / 2;
        auto trackShape = platform::uikit::RoundedRect(track, radius);
        Gdiplus::SolidBrush trough(Gdiplus::Color(110, 0, 0, 0));
        graphics.FillPath(&trough, trackShape.get());
        const float done = platform::uikit::ProgressbarFillWidth(track.Width, track.Height, fraction);
        if (done > 0) {
            const Gdiplus::RectF filled(track.X, track.Y, done, track.Height);
            Gdiplus::LinearGradientBrush gradient(Gdiplus::RectF(filled.X, filled.Y - 1, filled.Width, filled.Height + 2),
                                                  Gdiplus::Color(255, 0x6B, 0xE0, 0x95),
                                                  Gdiplus::Color(255, 0x1F, 0xA8, 0x55),
                                                  Gdiplus::LinearGradientModeVertical);
            auto filledShape = platform::uikit::RoundedRect(filled, radius);
            graphics.FillPath(&gradient, filledShape.get());
        }
        Gdiplus::Pen outline(Gdiplus::Color(60, 255, 255, 255), 1);
        graphics.DrawPath(&outline, trackShape.get());
    }
    Pixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    EXPECT_EQ(bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data), Gdiplus::Ok);
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                    width * 4, pixels.bgra.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    bitmap.UnlockBits(&data);
    return pixels;
}

// The mean difference per channel, and how many channel values differ by more than `beyond`.
struct Difference {
    double mean = 0;
    int beyond = 0;
};

Difference Compare(const Pixels& a, const Pixels& b, int threshold)
{
    Difference d;
    long long total = 0;
    for (std::size_t i = 0; i < a.bgra.size(); ++i) {
        const int diff = std::abs(a.bgra[i] - b.bgra[i]);
        total += diff;
        d.beyond += diff > threshold ? 1 : 0;
    }
    d.mean = static_cast<double>(total) / static_cast<double>(a.bgra.size());
    return d;
}

class GdiplusUp : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input_, nullptr), Gdiplus::Ok); }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

private:
    Gdiplus::GdiplusStartupInput input_;
    ULONG_PTR token_ = 0;
};

TEST_F(GdiplusUp, ProgressbarLayerLooksLikeThePathsGdiplusDraws)
{
    struct Case {
        int width, height;
        double fraction;
    };
    for (const Case& c : {Case{502, 10, 0.0}, Case{502, 10, 0.02}, Case{502, 10, 0.37}, Case{502, 10, 1.0},
                          Case{120, 24, 0.5}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.fraction);
        const Pixels computed = ProgressbarLayer(c.width, c.height, c.fraction, 0, c.width);
        ASSERT_EQ(computed.width, c.width);
        ASSERT_EQ(computed.height, c.height);
        const Pixels drawn = DrawnWithPaths(c.width, c.height, c.fraction);
        const Difference d = Compare(computed, drawn, 96);
        // Inside, the two agree to a unit or two. Along the outline they differ: the
        // bar is antialiased as GDI+ does on Windows, where Wine's GDI+ draws the
        // paths without smoothing, half a pixel off.
        EXPECT_LT(d.mean, 10.0);
        EXPECT_LT(d.beyond, (c.width + c.height) / 2);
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
