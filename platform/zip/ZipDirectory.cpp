#include "platform/zip/ZipDirectory.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform::zip::detail {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralHeaderSize = 46;
constexpr std::uint64_t kEndRecordSize = 22;
// A 32-bit field that holds this defers to a ZIP64 record.
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

// Encrypted data, strong encryption, masked local headers.
constexpr std::uint16_t kEncryptionFlags = 0x0001 | 0x0040 | 0x2000;
// Sizes and CRC-32 follow the data; the local header may hold zeros for them.
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
// The name is UTF-8, not the code page the archive was made in.
constexpr std::uint16_t kUtf8NameFlag = 0x0800;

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
    std::uint64_t Size() const { return bytes_.size(); }

private:
    ArchiveBytes bytes_;
};

struct EndRecord {
    std::uint64_t offset = 0;
    std::uint64_t directoryOffset = 0;
    std::uint32_t entries = 0;
};

// The end record that minizip took, which must be the one whose comment reaches the
// end of the file, on a single disk, with no field that defers to ZIP64, and right
// after the central directory.
std::optional<EndRecord> EndRecordOf(const Fields& archive, unzFile reader)
{
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(reader, &global) != UNZ_OK || archive.Size() < kEndRecordSize + global.size_comment)
        return std::nullopt;
    const std::uint64_t at = archive.Size() - kEndRecordSize - global.size_comment;
    const std::uint16_t entries = archive.U16(at + 10);
    const std::uint32_t directorySize = archive.U32(at + 12);
    const std::uint32_t directoryOffset = archive.U32(at + 16);
    const bool oneDisk = archive.U16(at + 4) == 0 && archive.U16(at + 6) == 0 && archive.U16(at + 8) == entries;
    if (archive.U32(at) != kEndSignature || archive.U16(at + 20) != global.size_comment || !oneDisk ||
        entries == 0xFFFF || directorySize == kZip64Marker || directoryOffset == kZip64Marker ||
        entries != global.number_entry || std::uint64_t{directoryOffset} + directorySize != at)
        return std::nullopt;
    return EndRecord{at, directoryOffset, entries};
}

bool OpensWithLocalHeader(ArchiveBytes archive)
{
    return archive.size() >= 4 && std::memcmp(archive.data(), "PK\x03\x04", 4) == 0;
}

// An end record alone, with no entries, its comment reaching the end of the file.
bool IsEmptyArchive(const Fields& archive)
{
    return archive.Size() >= kEndRecordSize && archive.U32(0) == kEndSignature && archive.U16(4) == 0 &&
           archive.U16(6) == 0 && archive.U16(8) == 0 && archive.U16(10) == 0 && archive.U32(12) == 0 &&
           archive.U32(16) == 0 && kEndRecordSize + archive.U16(20) == archive.Size();
}

// Where a member's local header and data lie.
struct Extent {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

bool Overlap(std::vector<Extent> extents)
{
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < extents.size(); ++i) {
        if (extents[i].begin < extents[i - 1].end)
            return true;
    }
    return false;
}

// Reads the directory member by member, each central entry right after the last.
class DirectoryWalk {
public:
    DirectoryWalk(const Fields& archive, unzFile reader, const EndRecord& end)
        : archive_(archive), reader_(reader), end_(end), next_(end.directoryOffset)
    {
    }

    // The member minizip is on, checked; none when it is not one to extract.
    std::optional<ZipMember> Current()
    {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(reader_, &info, name_.data(), static_cast<uLong>(name_.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return std::nullopt;
        const std::uint64_t at = unzGetOffset64(reader_);
        const std::uint64_t entryEnd =
            at + kCentralHeaderSize + info.size_filename + info.size_file_extra + info.size_file_comment;
        if (at != next_ || entryEnd > end_.offset)
            return std::nullopt;
        next_ = entryEnd;

        ZipMember member;
        member.name.assign(name_.data(), info.size_filename);
        member.method = static_cast<Method>(info.compression_method);
        member.size = static_cast<std::uint32_t>(info.uncompressed_size);
        member.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
        // The 32-bit fields as stored: minizip would take ZIP64 figures in their place.
        const std::uint32_t compressedSize = archive_.U32(at + 20);
        const std::uint32_t size = archive_.U32(at + 24);
        const std::uint32_t localOffset = archive_.U32(at + 42);
        const bool supported = member.method == Method::Deflated ||
                               (member.method == Method::Stored && compressedSize == size);
        if (!supported || (info.flag & kEncryptionFlags) || info.disk_num_start != 0 ||
            compressedSize == kZip64Marker || size == kZip64Marker || localOffset == kZip64Marker ||
            unzGetFilePos64(reader_, &member.position) != UNZ_OK)
            return std::nullopt;

        const auto data = DataOf(member, static_cast<std::uint32_t>(info.crc), compressedSize, localOffset);
        if (!data)
            return std::nullopt;
        extents_.push_back(*data);
        // Names are written in this system's code page: a UTF-8 name is taken in that
        // form, and refused when it has none, rather than written garbled.
        if (info.flag & kUtf8NameFlag) {
            auto ansi = AnsiFromUtf8(member.name);
            if (!ansi)
                return std::nullopt;
            member.name = std::move(*ansi);
        }
        return member;
    }

    // Every entry read, exactly up to the end record, none overlapping another.
    bool Complete(std::size_t members) const
    {
        return next_ == end_.offset && members == end_.entries && !Overlap(extents_);
    }

private:
    // Checks the member's local header against its central entry and that its data,
    // where minizip finds it, lies before the central directory. Gives the extent of
    // header and data.
    std::optional<Extent> DataOf(const ZipMember& member, std::uint32_t crc, std::uint32_t compressedSize,
                                 std::uint64_t at) const
    {
        if (at + kLocalHeaderSize > end_.directoryOffset || archive_.U32(at) != kLocalSignature)
            return std::nullopt;
        const std::uint16_t flags = archive_.U16(at + 6);
        const std::uint64_t nameLength = archive_.U16(at + 26);
        const std::uint64_t dataOffset = at + kLocalHeaderSize + nameLength + archive_.U16(at + 28);
        const std::uint64_t dataEnd = dataOffset + compressedSize;
        if (dataEnd > end_.directoryOffset || (flags & kEncryptionFlags) ||
            archive_.U16(at + 8) != static_cast<std::uint16_t>(member.method) ||
            archive_.Text(at + kLocalHeaderSize, nameLength) != member.name)
            return std::nullopt;

        const std::uint32_t localCrc = archive_.U32(at + 14);
        const std::uint32_t localCompressedSize = archive_.U32(at + 18);
        const std::uint32_t localSize = archive_.U32(at + 22);
        const bool sameFigures = localCrc == crc && localCompressedSize == compressedSize && localSize == member.size;
        const bool figuresFollowData =
            (flags & kDataDescriptorFlag) && localCrc == 0 && localCompressedSize == 0 && localSize == 0;
        if (!sameFigures && !figuresFollowData)
            return std::nullopt;

        // minizip reads the local header for itself: it must find the data there too.
        OpenMember opened(reader_);
        if (!opened || unzGetCurrentFileZStreamPos64(reader_) != dataOffset)
            return std::nullopt;
        return Extent{at, dataEnd};
    }

    const Fields& archive_;
    unzFile reader_;
    EndRecord end_;
    std::uint64_t next_;
    std::vector<Extent> extents_;
    std::string name_ = std::string(0x10000, '\0'); // the longest name and its terminator
};

} // namespace

std::optional<ZipArchive> ReadArchive(ArchiveBytes bytes)
{
    const Fields archive(bytes);
    UniqueUnzip opened = OpenUnzip(bytes);
    if (!opened) {
        if (IsEmptyArchive(archive))
            return ZipArchive{};
        return std::nullopt;
    }
    const unzFile reader = opened.get();
    const auto end = EndRecordOf(archive, reader);
    if (!end || !OpensWithLocalHeader(bytes))
        return std::nullopt;

    std::vector<ZipMember> members;
    DirectoryWalk walk(archive, reader, *end);
    // minizip has no first member to go to in an empty archive.
    for (int step = end->entries == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(reader);
         step != UNZ_END_OF_LIST_OF_FILE; step = unzGoToNextFile(reader)) {
        auto member = step == UNZ_OK ? walk.Current() : std::nullopt;
        if (!member)
            return std::nullopt;
        members.push_back(std::move(*member));
    }
    if (!walk.Complete(members.size()))
        return std::nullopt;
    return ZipArchive{std::move(opened), std::move(members)};
}

} // namespace platform::zip::detail
