#pragma once
// The members of a ZIP archive, read from its central directory and checked against
// their local headers before anything is extracted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::zip::detail {

using ArchiveBytes = std::span<const unsigned char>;

enum class Method : std::uint16_t { Stored = 0, Deflated = 8 };

struct ZipMember {
    std::string_view name;       // as stored: GBK, "/" or "\" between levels
    Method method = Method::Stored;
    std::uint32_t crc = 0;
    std::uint32_t size = 0;      // inflated
    ArchiveBytes data;           // the compressed bytes
    std::uint32_t dosDateTime = 0; // DOS date in the high word, time in the low
};

// The archive's members in the order of its central directory. None when the
// archive is not one to extract: no end record that reaches the end of the file;
// more than one disk; an entry count that differs from the entries the central
// directory holds; a central directory that does not end right at the end record;
// an encrypted member; a method other than stored or deflate; a stored member whose
// sizes differ; a local header that is missing or differs from its central entry in
// name, method, sizes or CRC-32; member data outside the part before the central
// directory; members whose headers and data overlap.
std::optional<std::vector<ZipMember>> ReadMembers(ArchiveBytes archive);

} // namespace platform::zip::detail
