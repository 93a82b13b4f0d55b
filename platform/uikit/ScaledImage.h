#pragma once
// An image file kept as its bytes and drawn stretched to one size at a time: decoded
// (a JPEG scaled down inside the decoder as far as that size allows) and resampled
// once per size, so painting only copies pixels. The decoded image is let go once it
// is resampled: a large skin's decode weighs twice its window's pixels, and another
// size (a window that grows) decodes it again. Formats our decoders do not take go
// through GDI+.
#include "platform/imaging/Jpeg.h"
#include "platform/uikit/Gdiplus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::uikit {

class ScaledImage {
public:
    ScaledImage();
    ScaledImage(const ScaledImage&) = delete;
    ScaledImage& operator=(const ScaledImage&) = delete;
    ~ScaledImage();

    void SetBytes(std::span<const std::uint8_t> bytes);
    // Starts decoding for about this size on a worker thread, so that the first paint
    // finds the image ready (a large skin takes a while to decode). Until the pixels
    // are painted, a further call only changes the size the worker resamples to: a
    // window is resized before its first paint, maybe after the decode is done.
    void DecodeAhead(int width, int height);

    const std::vector<std::uint8_t>& Bytes() const { return *bytes_; }
    bool Empty() const { return bytes_->empty(); }
    // The image's own size from its file header; 0 x 0 when the bytes are no image.
    SIZE NaturalSize() const { return natural_; }
    // A JPEG: no transparency, so its pixels can be copied as they are.
    bool Opaque() const { return jpeg_; }

    // The image stretched to width x height, or nullptr when the bytes are no image.
    Gdiplus::Bitmap* At(int width, int height);
    // The same as premultiplied pixels; nullptr for formats that only GDI+ reads.
    const imaging::Pixels* PixelsAt(int width, int height);

private:
    class Worker;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_ = std::make_shared<const std::vector<std::uint8_t>>();
    SIZE natural_{};
    bool jpeg_ = false;
    bool undecodable_ = false; // by our decoders: GDI+ reads it
    std::unique_ptr<Worker> worker_;
    std::optional<imaging::Pixels> scaledPixels_;
    std::unique_ptr<Gdiplus::Bitmap> gdiplusDecoded_; // formats only GDI+ reads
    std::unique_ptr<Gdiplus::Bitmap> scaled_;
};

} // namespace platform::uikit
