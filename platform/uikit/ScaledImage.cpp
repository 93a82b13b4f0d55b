#include "platform/uikit/ScaledImage.h"

#include "platform/imaging/Decode.h"
#include "platform/imaging/GdiplusImage.h"
#include "platform/imaging/Resize.h"

namespace platform::uikit {

namespace {

std::uint64_t PackSize(int width, int height)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32) | static_cast<std::uint32_t>(height);
}

SIZE UnpackSize(std::uint64_t packed)
{
    return SIZE{static_cast<LONG>(packed >> 32), static_cast<LONG>(packed & 0xFFFFFFFFu)};
}

// Whether a decode serves for width x height without enlarging: it is at least that
// large, or it is the image at its own size already.
bool Covers(const imaging::Pixels& decoded, SIZE natural, int width, int height)
{
    return (decoded.width >= width && decoded.height >= height) ||
           (decoded.width >= natural.cx && decoded.height >= natural.cy);
}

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
    if (bytes_.empty() || width <= 0 || height <= 0)
        return;
    if (ahead_.valid()) {
        aheadSize_->store(PackSize(width, height));
        return;
    }
    if (decoded_)
        return;
    aheadSize_ = std::make_shared<std::atomic<std::uint64_t>>(PackSize(width, height));
    // The worker has its own copy of the bytes and touches nothing else.
    ahead_ = std::async(std::launch::async, [bytes = bytes_, natural = natural_, width, height, wanted = aheadSize_] {
        Ahead ahead;
        ahead.decoded = imaging::DecodeImage(bytes, width, height);
        const SIZE size = UnpackSize(wanted->load());
        if (ahead.decoded && Covers(*ahead.decoded, natural, size.cx, size.cy))
            ahead.scaled = imaging::Resize(*ahead.decoded, size.cx, size.cy);
        return ahead;
    });
}

void ScaledImage::TakeAhead()
{
    if (!ahead_.valid())
        return;
    Ahead ahead = ahead_.get();
    decoded_ = std::move(ahead.decoded);
    if (ahead.scaled)
        scaledPixels_ = std::move(ahead.scaled);
}

const imaging::Pixels* ScaledImage::Decoded(int width, int height)
{
    TakeAhead();
    // A decode scaled for a smaller size would have to be enlarged: decode again.
    if (!decoded_ || !Covers(*decoded_, natural_, width, height))
        decoded_ = imaging::DecodeImage(bytes_, width, height);
    return decoded_ ? &*decoded_ : nullptr;
}

const imaging::Pixels* ScaledImage::PixelsAt(int width, int height)
{
    if (bytes_.empty() || width <= 0 || height <= 0)
        return nullptr;
    TakeAhead();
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
