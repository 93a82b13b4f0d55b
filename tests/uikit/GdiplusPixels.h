#pragma once
// GDI+ for tests that compare the kit's computed pixels with GDI+'s own drawing.
#include "platform/imaging/Pixels.h"
#include "platform/uikit/Gdiplus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kit_test {

// GDI+ started for each test.
class GdiplusUp : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input_, nullptr), Gdiplus::Ok); }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

private:
    Gdiplus::GdiplusStartupInput input_;
    ULONG_PTR token_ = 0;
};

// What `draw` draws with GDI+, smoothed, onto a transparent bitmap, as premultiplied
// pixels.
inline platform::imaging::Pixels DrawnWithGdiplus(int width, int height,
                                                  const std::function<void(Gdiplus::Graphics&)>& draw)
{
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        draw(graphics);
    }
    platform::imaging::Pixels pixels{width, height,
                                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    EXPECT_EQ(bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data), Gdiplus::Ok);
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                    width * 4, pixels.bgra.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    bitmap.UnlockBits(&data);
    return pixels;
}

} // namespace kit_test
