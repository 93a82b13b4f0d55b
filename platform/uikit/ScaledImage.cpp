#include "platform/uikit/ScaledImage.h"

#include "platform/imaging/Decode.h"
#include "platform/imaging/GdiplusImage.h"
#include "platform/imaging/Resize.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::uikit {

namespace {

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

bool SameSize(const imaging::Pixels& pixels, SIZE size)
{
    return pixels.width == size.cx && pixels.height == size.cy;
}

} // namespace

// Decodes for the size it starts with, then resamples to the size last wanted, and
// again whenever another size is wanted, until its pixels are taken. Its thread runs
// detached, on a state it shares: the first paint does not wait for a thread's end,
// which the system makes slow. The decode ends with the thread.
class ScaledImage::Worker {
public:
    Worker(std::shared_ptr<const std::vector<std::uint8_t>> bytes, SIZE natural, SIZE size)
        : state_(std::make_shared<State>(size))
    {
        std::thread([state = state_, bytes = std::move(bytes), natural, size] { state->Run(*bytes, natural, size); })
            .detach();
    }
    ~Worker() { state_->Leave(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Want(SIZE size) { state_->Want(size); }
    // The pixels at this size once they are made; nothing when the bytes are no image
    // that the decoders take.
    std::optional<imaging::Pixels> Take(SIZE size) { return state_->Take(size); }

private:
    class State {
    public:
        explicit State(SIZE size) : wanted_(size) {}

        void Want(SIZE size)
        {
            {
                const std::lock_guard lock(mutex_);
                wanted_ = size;
            }
            changed_.notify_all();
        }

        std::optional<imaging::Pixels> Take(SIZE size)
        {
            std::unique_lock lock(mutex_);
            wanted_ = size;
            changed_.notify_all();
            changed_.wait(lock, [&] { return failed_ || (made_ && SameSize(*made_, wanted_)); });
            taken_ = true;
            changed_.notify_all();
            return failed_ ? std::nullopt : std::move(made_);
        }

        // Nothing more is wanted: the thread ends after what it is doing.
        void Leave()
        {
            {
                const std::lock_guard lock(mutex_);
                taken_ = true;
            }
            changed_.notify_all();
        }

        void Run(const std::vector<std::uint8_t>& bytes, SIZE natural, SIZE first)
        {
            std::optional<imaging::Pixels> decoded = imaging::DecodeImage(bytes, first.cx, first.cy);
            std::unique_lock lock(mutex_);
            while (!taken_) {
                if (!decoded) {
                    failed_ = true;
                    changed_.notify_all();
                    return;
                }
                if (made_ && SameSize(*made_, wanted_)) {
                    changed_.wait(lock);
                    continue;
                }
                const SIZE size = wanted_;
                lock.unlock();
                // A decode scaled for a smaller size would have to be enlarged: decode again.
                if (!Covers(*decoded, natural, size.cx, size.cy))
                    decoded = imaging::DecodeImage(bytes, size.cx, size.cy);
                std::optional<imaging::Pixels> pixels;
                if (decoded)
                    pixels = imaging::Resize(*decoded, size.cx, size.cy);
                lock.lock();
                made_ = std::move(pixels);
                changed_.notify_all();
            }
        }

    private:
        std::mutex mutex_;
        std::condition_variable changed_;
        SIZE wanted_;
        std::optional<imaging::Pixels> made_;
        bool failed_ = false;
        bool taken_ = false;
    };

    std::shared_ptr<State> state_;
};

ScaledImage::ScaledImage() = default;
ScaledImage::~ScaledImage() = default;

void ScaledImage::SetBytes(std::span<const std::uint8_t> bytes)
{
    worker_.reset();
    bytes_ = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    const auto size = imaging::ReadDimensions(*bytes_);
    natural_ = size ? SIZE{size->width, size->height} : SIZE{};
    jpeg_ = imaging::IsJpeg(*bytes_);
    undecodable_ = false;
    scaledPixels_.reset();
    gdiplusDecoded_.reset();
    scaled_.reset();
}

void ScaledImage::DecodeAhead(int width, int height)
{
    if (bytes_->empty() || undecodable_ || width <= 0 || height <= 0)
        return;
    if (worker_)
        worker_->Want(SIZE{width, height});
    else if (!(scaledPixels_ && SameSize(*scaledPixels_, SIZE{width, height})))
        worker_ = std::make_unique<Worker>(bytes_, natural_, SIZE{width, height});
}

const imaging::Pixels* ScaledImage::PixelsAt(int width, int height)
{
    if (bytes_->empty() || undecodable_ || width <= 0 || height <= 0)
        return nullptr;
    const SIZE size{width, height};
    if (scaledPixels_ && SameSize(*scaledPixels_, size))
        return &*scaledPixels_;
    if (worker_) {
        scaledPixels_ = worker_->Take(size);
        worker_.reset();
    } else if (auto decoded = imaging::DecodeImage(*bytes_, width, height)) {
        scaledPixels_ = imaging::Resize(*decoded, width, height);
    } else {
        scaledPixels_.reset();
    }
    undecodable_ = !scaledPixels_;
    return scaledPixels_ ? &*scaledPixels_ : nullptr;
}

Gdiplus::Bitmap* ScaledImage::At(int width, int height)
{
    if (bytes_->empty() || width <= 0 || height <= 0)
        return nullptr;
    if (Sized(scaled_.get(), width, height))
        return scaled_.get();
    if (const imaging::Pixels* pixels = PixelsAt(width, height)) {
        scaled_ = imaging::ToBitmap(*pixels);
        return scaled_.get();
    }
    if (!gdiplusDecoded_) {
        gdiplusDecoded_ = imaging::LoadBitmap(*bytes_);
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
