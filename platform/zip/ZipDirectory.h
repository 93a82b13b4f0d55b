#pragma once
// The members of a ZIP archive as minizip reads them from its central directory, and
// the checks minizip does not make, on the archive's own bytes, before anything is
// extracted.
#include "platform/zip/MappedArchive.h"
#include "platform/zip/UnzipReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::zip::detail {

enum class Method : std::uint16_t { Stored = 0, Deflated = 8 };

struct ZipMember {
    std::string name;              // GBK (a UTF-8 name converted), "/" or "\" between levels
    Method method = Method::Stored;
    std::uint32_t size = 0;        // inflated
    std::uint32_t dosDateTime = 0; // DOS date in the high word, time in the low
    unz64_file_pos position{};     // where minizip finds the member again
};

// minizip's reader of an archive, and the archive's members in the order of its
// central directory. An empty archive, an end record alone, has no reader: minizip
// takes no central directory at the very start of a file.
struct ZipArchive {
    UniqueUnzip reader;
    std::vector<ZipMember> members;
};

// `archive` read and checked. None when it is not one to extract: minizip finds no
// central directory in it; it neither opens with a local header nor is an empty
// archive; its end record does not reach the end of the file, spans disks or needs
// ZIP64; the central directory does
// not end right at the end record or holds another number of entries than the end
// record gives; a member is encrypted, has a method other than stored or deflate, is
// stored with differing sizes, or has a local header that is missing or differs from
// its central entry in name, method, sizes or CRC-32; member data lies beyond the part
// before the central directory; members' headers and data overlap; a name flagged UTF-8
// is no UTF-8 or has no form in the system's code page.
std::optional<ZipArchive> ReadArchive(ArchiveBytes archive);

} // namespace platform::zip::detail
