#include "platform/zip/MemberData.h"

#include "platform/zip/UnzipReader.h"

namespace platform::zip::detail {

bool InflateMember(unzFile reader, const ZipMember& member, std::span<unsigned char> buffer,
                   const PieceWriter& write, const std::function<bool()>& stop)
{
    unz64_file_pos position = member.position;
    if (unzGoToFilePos64(reader, &position) != UNZ_OK)
        return false;
    OpenMember data(reader);
    if (!data)
        return false;
    // minizip stops at the header's size; data that ends before it is damaged.
    std::uint64_t total = 0;
    for (;;) {
        const int read = data.Read(buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0)
            return false;
        if (read == 0)
            break;
        total += static_cast<unsigned>(read);
        if (total > member.size || stop() || !write(buffer.first(static_cast<std::size_t>(read))))
            return false;
    }
    // With all of the data read, closing compares its CRC-32 with the header's.
    return total == member.size && data.Close();
}

} // namespace platform::zip::detail
