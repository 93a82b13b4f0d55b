/*
 * Gives minizip a 64-bit file function table over archive bytes held in memory. Each stream it
 * opens gets a Cursor of its own, a copy of the byte view with its own position, so readers do not
 * share a position. Reads copy from the bytes, seeks are kept inside them, writes are refused and
 * closing frees the cursor.
 */
#include "platform/zip/UnzipReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::zip::detail {
namespace {

// One stream minizip opened on the mapping: where it reads next.
struct Cursor {
    ArchiveBytes bytes;
    std::uint64_t position = 0;
};

voidpf ZCALLBACK OpenStream(voidpf opaque, const void* /*name*/, int mode)
{
    // Returning null is how minizip learns that the open failed.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    // nothrow turns a failed allocation into a failed open instead of an exception thrown through
    // minizip.
    return new (std::nothrow) Cursor{*static_cast<const ArchiveBytes*>(opaque)};
}

uLong ZCALLBACK ReadStream(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size)
{
    auto& cursor = *static_cast<Cursor*>(stream);
    // With 100 bytes, position 90 and a request of 64, 10 bytes are copied.
    const std::uint64_t left = cursor.bytes.size() - std::min<std::uint64_t>(cursor.position, cursor.bytes.size());
    const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
    std::memcpy(buffer, cursor.bytes.data() + cursor.position, count);
    cursor.position += count;
    return count;
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK TellStream(voidpf /*opaque*/, voidpf stream)
{
    return static_cast<Cursor*>(stream)->position;
}

long ZCALLBACK SeekStream(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin)
{
    auto& cursor = *static_cast<Cursor*>(stream);
    std::uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = cursor.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = cursor.bytes.size(); break;
    default: return -1;
    }
    // Checks without overflow that the new position is at most the size; the end itself is
    // allowed. The offset is unsigned, so SEEK_END reaches only the end, with offset 0.
    if (offset > cursor.bytes.size() || base > cursor.bytes.size() - offset)
        return -1;
    cursor.position = base + offset;
    return 0;
}

int ZCALLBACK CloseStream(voidpf /*opaque*/, voidpf stream)
{
    delete static_cast<Cursor*>(stream);
    return 0;
}

int ZCALLBACK StreamError(voidpf, voidpf)
{
    return 0;
}

} // namespace

// The archive's address becomes the opaque pointer handed to OpenStream, which reads it as const.
UniqueUnzip OpenUnzip(const ArchiveBytes& archive)
{
    zlib_filefunc64_def mapped{OpenStream, ReadStream, WriteStream, TellStream, SeekStream, CloseStream,
                               StreamError, const_cast<ArchiveBytes*>(&archive)};
    // minizip keeps a copy of the functions; the name only reaches OpenStream.
    return UniqueUnzip(unzOpen2_64("", &mapped));
}

} // namespace platform::zip::detail
