#pragma once
// An image file kept as its bytes and drawn stretched to one size at a time: decoded
// once (a JPEG scaled down inside the decoder as far as that size allows), resampled
// once per size, so painting only copies pixels. Formats our decoders do not take
// go through GDI+.
#include "platform/imaging/Jpeg.h"
#include "platform/uikit/Gdiplus.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::uikit {

class ScaledImage {
public:
    ScaledImage() = default;
    ScaledImage(const ScaledImage&) = delete;
    ScaledImage& operator=(const ScaledImage&) = delete;
    ~ScaledImage();

    void SetBytes(std::span<const std::uint8_t> bytes);
    // Starts decoding for about this size on a worker thread, so that the first paint
    // finds the image ready (a large skin takes a while to decode). While the worker
    // runs, a further call only changes the size it resamples to once decoded: the
    // window may be resized before its first paint.
    void DecodeAhead(int width, int height);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    bool Empty() const { return bytes_.empty(); }
    // The image's own size from its file header; 0 x 0 when the bytes are no image.
    SIZE NaturalSize() const { return natural_; }
    // A JPEG: no transparency, so its pixels can be copied as they are.
    bool Opaque() const { return jpeg_; }

    // The image stretched to width x height, or nullptr when the bytes are no image.
    Gdiplus::Bitmap* At(int width, int height);
    // The same as premultiplied pixels; nullptr for formats that only GDI+ reads.
    const imaging::Pixels* PixelsAt(int width, int height);

private:
    // What the worker hands back: the decoded image, and the same resampled to the
    // size wanted when decoding ended, where the decode was large enough for it.
    struct Ahead {
        std::optional<imaging::Pixels> decoded;
        std::optional<imaging::Pixels> scaled;
    };

    void TakeAhead();
    const imaging::Pixels* Decoded(int width, int height);

    std::vector<std::uint8_t> bytes_;
    SIZE natural_{};
    bool jpeg_ = false;
    std::future<Ahead> ahead_;
    std::shared_ptr<std::atomic<std::uint64_t>> aheadSize_; // width and height, packed
    std::optional<imaging::Pixels> decoded_;
    std::optional<imaging::Pixels> scaledPixels_;
    std::unique_ptr<Gdiplus::Bitmap> gdiplusDecoded_; // formats only GDI+ reads
    std::unique_ptr<Gdiplus::Bitmap> scaled_;
};

} // namespace platform::uikit
