#include "platform/uikit/ScaledImage.h"

#include "platform/imaging/Decode.h"
#include "platform/imaging/GdiplusImage.h"
#include "platform/imaging/Resize.h"

namespace platform::uikit {

namespace {

bool Sized(Gdiplus::Bitmap* bitmap, int width, int height)
{
    return bitmap && static_cast<int>(bitmap->GetWidth()) == width && static_cast<int>(bitmap->GetHeight()) == height;
}

} // namespace

ScaledImage::~ScaledImage()
{
    if (ahead_.valid())
        ahead_.wait();
}

void ScaledImage::SetBytes(std::span<const std::uint8_t> bytes)
{
    if (ahead_.valid())
        ahead_.wait();
    ahead_ = {};
    bytes_.assign(bytes.begin(), bytes.end());
    const auto size = imaging::ReadDimensions(bytes_);
    natural_ = size ? SIZE{size->width, size->height} : SIZE{};
    jpeg_ = imaging::IsJpeg(bytes_);
    decoded_.reset();
    scaledPixels_.reset();
    gdiplusDecoded_.reset();
    scaled_.reset();
}

void ScaledImage::DecodeAhead(int width, int height)
{
    if (bytes_.empty() || decoded_ || ahead_.valid())
        return;
    // The worker has its own copy of the bytes and touches nothing else.
    ahead_ = std::async(std::launch::async, [bytes = bytes_, width, height] {
        return imaging::DecodeImage(bytes, width, height);
    });
}

const imaging::Pixels* ScaledImage::Decoded(int width, int height)
{
    if (ahead_.valid())
        decoded_ = ahead_.get();
    // A decode scaled for a smaller size would have to be enlarged: decode again.
    const bool tooSmall = decoded_ && (decoded_->width < width || decoded_->height < height) &&
                          (decoded_->width < natural_.cx || decoded_->height < natural_.cy);
    if (!decoded_ || tooSmall)
        decoded_ = imaging::DecodeImage(bytes_, width, height);
    return decoded_ ? &*decoded_ : nullptr;
}

const imaging::Pixels* ScaledImage::PixelsAt(int width, int height)
{
    if (bytes_.empty() || width <= 0 || height <= 0)
        return nullptr;
    if (scaledPixels_ && scaledPixels_->width == width && scaledPixels_->height == height)
        return &*scaledPixels_;
    const imaging::Pixels* decoded = Decoded(width, height);
    if (!decoded)
        return nullptr;
    scaledPixels_ = imaging::Resize(*decoded, width, height);
    return &*scaledPixels_;
}

Gdiplus::Bitmap* ScaledImage::At(int width, int height)
{
    if (bytes_.empty() || width <= 0 || height <= 0)
        return nullptr;
    if (Sized(scaled_.get(), width, height))
        return scaled_.get();
    if (const imaging::Pixels* pixels = PixelsAt(width, height)) {
        scaled_ = imaging::ToBitmap(*pixels);
        return scaled_.get();
    }
    if (!gdiplusDecoded_) {
        gdiplusDecoded_ = imaging::LoadBitmap(bytes_);
        if (!gdiplusDecoded_)
            return nullptr;
    }
    scaled_ = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(scaled_.get());
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY); // no dark seam at the edges
    graphics.DrawImage(gdiplusDecoded_.get(), Gdiplus::Rect(0, 0, width, height), 0, 0,
                       static_cast<INT>(gdiplusDecoded_->GetWidth()), static_cast<INT>(gdiplusDecoded_->GetHeight()),
                       Gdiplus::UnitPixel, &attributes);
    return scaled_.get();
}

} // namespace platform::uikit
