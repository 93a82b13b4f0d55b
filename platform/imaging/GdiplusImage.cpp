/*
 * Makes GDI+ bitmaps in premultiplied 32-bit ARGB that own their pixels. LoadBitmap tries the
 * plain decoders first and copies their rows into a bitmap with ToBitmap. Only bytes that are no
 * JPEG and that those decoders refuse go to GDI+, through a stream over a private copy of the
 * bytes. GDI+'s result is drawn once into a fresh bitmap, so the stream can be released on return.
 */
#include "platform/imaging/GdiplusImage.h"

#include "platform/imaging/Decode.h"
#include "platform/runtime/Win32Handles.h"

#include <cstring>

namespace platform::imaging {

namespace {

struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, StreamRelease>;

// An IStream over its own copy of the bytes.
StreamPtr MemoryStream(std::span<const std::uint8_t> bytes)
{
    UniqueHandle<HGLOBAL, GlobalFree> memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    void* target = memory ? GlobalLock(memory.get()) : nullptr;
    if (!target)
        return nullptr;
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory.get());
    IStream* stream = nullptr;
    // With TRUE the stream frees the memory on its last release; if creation fails, the memory is
    // still held here and freed on return.
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, &stream)))
        return nullptr;
    memory.release(); // the stream frees it now
    return StreamPtr(stream);
}

std::unique_ptr<Gdiplus::Bitmap> LoadThroughGdiplus(std::span<const std::uint8_t> bytes)
{
    StreamPtr stream = MemoryStream(bytes);
    if (!stream)
        return nullptr;
    // GDI+ reads from the stream for as long as the decoded bitmap lives: copy it
    // into a bitmap of our own so the stream can go.
    Gdiplus::Bitmap decoded(stream.get());
    if (decoded.GetLastStatus() != Gdiplus::Ok || decoded.GetWidth() == 0)
        return nullptr;
    const int width = static_cast<int>(decoded.GetWidth());
    const int height = static_cast<int>(decoded.GetHeight());
    auto copy = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(copy.get());
    // Source copy writes each pixel's alpha as it is, instead of blending it over the fresh
    // bitmap.
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    graphics.DrawImage(&decoded, Gdiplus::Rect(0, 0, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
    return copy;
}

} // namespace

std::unique_ptr<Gdiplus::Bitmap> ToBitmap(const Pixels& pixels)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(pixels.width, pixels.height, PixelFormat32bppPARGB);
    Gdiplus::Rect all(0, 0, pixels.width, pixels.height);
    Gdiplus::BitmapData data{};
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    // Rows are copied one by one because the locked stride need not equal the width times 4.
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                    pixels.bgra.data() + y * rowBytes, rowBytes);
    bitmap->UnlockBits(&data);
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> LoadBitmap(std::span<const std::uint8_t> bytes, int minWidth, int minHeight)
{
    if (auto pixels = DecodeImage(bytes, minWidth, minHeight))
        return ToBitmap(*pixels);
    // A JPEG that the plain decoder refuses gets no second try through GDI+.
    return IsJpeg(bytes) ? nullptr : LoadThroughGdiplus(bytes);
}

} // namespace platform::imaging
