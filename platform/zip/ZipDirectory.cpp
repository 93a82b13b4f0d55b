#include "platform/zip/ZipDirectory.h"

#include <algorithm>

namespace platform::zip::detail {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralHeaderSize = 46;
constexpr std::uint64_t kEndRecordSize = 22;
constexpr std::uint64_t kLongestComment = 0xFFFF;

// Encrypted data, strong encryption, masked local headers.
constexpr std::uint16_t kEncryptionFlags = 0x0001 | 0x0040 | 0x2000;
// Sizes and CRC-32 follow the data; the local header may hold zeros for them.
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;

// Little-endian fields of the archive; callers check that a field lies inside it.
class Fields {
public:
    explicit Fields(ArchiveBytes bytes) : bytes_(bytes) {}

    std::uint16_t U16(std::uint64_t offset) const
    {
        return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::uint32_t U32(std::uint64_t offset) const
    {
        return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
    }
    std::string_view Text(std::uint64_t offset, std::uint64_t length) const
    {
        return {reinterpret_cast<const char*>(bytes_.data() + offset), static_cast<std::size_t>(length)};
    }
    ArchiveBytes Span(std::uint64_t offset, std::uint64_t length) const
    {
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    std::uint64_t Size() const { return bytes_.size(); }

private:
    ArchiveBytes bytes_;
};

struct EndRecord {
    std::uint64_t offset = 0;
    std::uint64_t directoryOffset = 0;
    std::uint64_t directorySize = 0;
    std::uint32_t entries = 0;
};

// The last end record whose comment reaches exactly the end of the file.
std::optional<EndRecord> FindEndRecord(const Fields& archive)
{
    if (archive.Size() < kEndRecordSize)
        return std::nullopt;
    const std::uint64_t last = archive.Size() - kEndRecordSize;
    const std::uint64_t first = last > kLongestComment ? last - kLongestComment : 0;
    for (std::uint64_t at = last + 1; at-- > first;) {
        if (archive.U32(at) != kEndSignature || at + kEndRecordSize + archive.U16(at + 20) != archive.Size())
            continue;
        const bool oneDisk = archive.U16(at + 4) == 0 && archive.U16(at + 6) == 0 &&
                             archive.U16(at + 8) == archive.U16(at + 10);
        if (!oneDisk)
            return std::nullopt;
        return EndRecord{at, archive.U32(at + 16), archive.U32(at + 12), archive.U16(at + 10)};
    }
    return std::nullopt;
}

// Where a member's local header and data lie.
struct Extent {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

struct CentralEntry {
    ZipMember member;
    std::uint16_t flags = 0;
    std::uint32_t compressedSize = 0;
    std::uint64_t localOffset = 0;
};

// The central entry at `at`, and in `next` where the following one begins.
std::optional<CentralEntry> ReadCentralEntry(const Fields& archive, std::uint64_t at, std::uint64_t directoryEnd,
                                             std::uint64_t& next)
{
    if (at + kCentralHeaderSize > directoryEnd || archive.U32(at) != kCentralSignature)
        return std::nullopt;
    const std::uint64_t nameLength = archive.U16(at + 28);
    next = at + kCentralHeaderSize + nameLength + archive.U16(at + 30) + archive.U16(at + 32);
    if (next > directoryEnd || archive.U16(at + 34) != 0)
        return std::nullopt;

    CentralEntry entry;
    entry.flags = archive.U16(at + 8);
    entry.member.method = static_cast<Method>(archive.U16(at + 10));
    entry.member.dosDateTime = static_cast<std::uint32_t>(archive.U16(at + 14)) << 16 | archive.U16(at + 12);
    entry.member.crc = archive.U32(at + 16);
    entry.compressedSize = archive.U32(at + 20);
    entry.member.size = archive.U32(at + 24);
    entry.member.name = archive.Text(at + kCentralHeaderSize, nameLength);
    entry.localOffset = archive.U32(at + 42);

    const bool supported = entry.member.method == Method::Deflated ||
                           (entry.member.method == Method::Stored && entry.compressedSize == entry.member.size);
    if (!supported || (entry.flags & kEncryptionFlags))
        return std::nullopt;
    return entry;
}

// Checks the entry's local header against it and finds its data, which must lie
// before the central directory. Gives the extent of header and data.
std::optional<Extent> LocateData(const Fields& archive, std::uint64_t directoryOffset, CentralEntry& entry)
{
    const std::uint64_t at = entry.localOffset;
    if (at + kLocalHeaderSize > directoryOffset || archive.U32(at) != kLocalSignature)
        return std::nullopt;
    const std::uint16_t flags = archive.U16(at + 6);
    const std::uint64_t nameLength = archive.U16(at + 26);
    const std::uint64_t dataOffset = at + kLocalHeaderSize + nameLength + archive.U16(at + 28);
    const std::uint64_t dataEnd = dataOffset + entry.compressedSize;
    if (dataEnd > directoryOffset || (flags & kEncryptionFlags) ||
        archive.U16(at + 8) != static_cast<std::uint16_t>(entry.member.method) ||
        archive.Text(at + kLocalHeaderSize, nameLength) != entry.member.name)
        return std::nullopt;

    const std::uint32_t crc = archive.U32(at + 14);
    const std::uint32_t compressedSize = archive.U32(at + 18);
    const std::uint32_t size = archive.U32(at + 22);
    const bool sameFigures = crc == entry.member.crc && compressedSize == entry.compressedSize &&
                             size == entry.member.size;
    const bool figuresFollowData = (flags & kDataDescriptorFlag) && crc == 0 && compressedSize == 0 && size == 0;
    if (!sameFigures && !figuresFollowData)
        return std::nullopt;

    entry.member.data = archive.Span(dataOffset, entry.compressedSize);
    return Extent{at, dataEnd};
}

bool Overlap(std::vector<Extent> extents)
{
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < extents.size(); ++i) {
        if (extents[i].begin < extents[i - 1].end)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::vector<ZipMember>> ReadMembers(ArchiveBytes bytes)
{
    const Fields archive(bytes);
    const auto end = FindEndRecord(archive);
    if (!end || end->directoryOffset + end->directorySize != end->offset)
        return std::nullopt;

    std::vector<ZipMember> members;
    std::vector<Extent> extents;
    std::uint64_t at = end->directoryOffset;
    while (at < end->offset) {
        std::uint64_t next = 0;
        auto entry = ReadCentralEntry(archive, at, end->offset, next);
        if (!entry)
            return std::nullopt;
        const auto extent = LocateData(archive, end->directoryOffset, *entry);
        if (!extent)
            return std::nullopt;
        members.push_back(entry->member);
        extents.push_back(*extent);
        at = next;
    }
    if (members.size() != end->entries || Overlap(std::move(extents)))
        return std::nullopt;
    return members;
}

} // namespace platform::zip::detail
