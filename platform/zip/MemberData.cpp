#include "platform/zip/MemberData.h"

#include <zlib.h>

#include <algorithm>

namespace platform::zip::detail {
namespace {

std::uint32_t Checksum(std::uint32_t crc, std::span<const unsigned char> bytes)
{
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

// A raw deflate stream (no zlib header) over the member's compressed bytes.
class Inflater {
public:
    explicit Inflater(ArchiveBytes input)
    {
        stream_.next_in = const_cast<unsigned char*>(input.data());
        stream_.avail_in = static_cast<uInt>(input.size());
        ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
    }
    ~Inflater()
    {
        if (ready_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    explicit operator bool() const { return ready_; }

    // Inflates into `output`; gives zlib's result and in `produced` the bytes written.
    int Inflate(std::span<unsigned char> output, std::size_t& produced, int flush)
    {
        stream_.next_out = output.data();
        stream_.avail_out = static_cast<uInt>(output.size());
        const int result = inflate(&stream_, flush);
        produced = output.size() - stream_.avail_out;
        return result;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

} // namespace

bool InflateMember(const ZipMember& member, std::span<unsigned char> buffer, const PieceWriter& write,
                   const std::function<bool()>& stop)
{
    std::uint32_t crc = 0;
    std::uint64_t total = 0;
    const auto take = [&](std::span<const unsigned char> piece) {
        total += piece.size();
        crc = Checksum(crc, piece);
        return total <= member.size && !stop() && write(piece);
    };

    if (member.method == Method::Stored) {
        for (std::size_t at = 0; at < member.data.size(); at += buffer.size()) {
            if (!take(member.data.subspan(at, std::min(buffer.size(), member.data.size() - at))))
                return false;
        }
    } else {
        Inflater inflater(member.data);
        if (!inflater)
            return false;
        for (;;) {
            std::size_t produced = 0;
            const int result = inflater.Inflate(buffer, produced, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                return false; // damaged data, or its end missing
            if (!take(buffer.first(produced)))
                return false;
            if (result == Z_STREAM_END)
                break;
        }
    }
    return total == member.size && crc == member.crc;
}

} // namespace platform::zip::detail
