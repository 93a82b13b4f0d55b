#include "platform/imaging/Jpeg.h"

#include <windows.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace platform::imaging {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: jump back
// to the decode call instead of letting the library end the process.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf resume;
};

void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->resume, 1);
}

void Silence(j_common_ptr, int) {}

// The largest scale numerator n of n/8 (1..8) keeping the image at least min in size.
unsigned ScaleNumerator(unsigned width, unsigned height, int minWidth, int minHeight)
{
    for (unsigned n = 1; n < 8; ++n) {
        if ((width * n + 7) / 8 >= static_cast<unsigned>(minWidth) &&
            (height * n + 7) / 8 >= static_cast<unsigned>(minHeight))
            return n;
    }
    return 8;
}

// Kept free of C++ objects with destructors: longjmp may leave it at any point.
bool Decode(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const std::uint8_t> bytes,
            int minWidth, int minHeight, Pixels& out)
{
    if (setjmp(errors.resume))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (minWidth > 0 || minHeight > 0) {
        info.scale_num = ScaleNumerator(info.image_width, info.image_height, minWidth, minHeight);
        info.scale_denom = 8;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.bgra.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.bgra.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<Pixels> DecodeJpeg(std::span<const std::uint8_t> bytes, int minWidth, int minHeight)
{
    if (!IsJpeg(bytes))
        return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = Silence;
    Pixels pixels;
    bool decoded = false;
    try {
        decoded = Decode(info, errors, bytes, minWidth, minHeight, pixels);
    } catch (const std::bad_alloc&) {
        // The header claims more pixels than this process can hold: no picture rather than no program.
    }
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return std::nullopt;
    return pixels;
}

} // namespace platform::imaging
