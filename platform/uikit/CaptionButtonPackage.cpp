/*
 * Parses the caption-button package into a map from entry name to decoded bitmap, and answers
 * lookups by face and state with names such as "close.pressed". Reader walks the bytes forward and
 * refuses any read that would run past the end. Read chains each field on the success of the one
 * before it.
 */
#include "platform/uikit/CaptionButtonPackage.h"

#include "platform/imaging/GdiplusImage.h"

#include <cstring>
#include <optional>

namespace platform::uikit {

namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> Number()
    {
        auto raw = Take(4);
        if (!raw)
            return std::nullopt;
        // Little-endian: the bytes 01 02 00 00 read as 0x201 = 513.
        return static_cast<std::uint32_t>((*raw)[0]) | (static_cast<std::uint32_t>((*raw)[1]) << 8) |
               (static_cast<std::uint32_t>((*raw)[2]) << 16) | (static_cast<std::uint32_t>((*raw)[3]) << 24);
    }
    std::optional<std::span<const std::uint8_t>> Take(std::size_t count)
    {
        // offset_ never passes the size, so the subtraction cannot wrap. A request larger than
        // what remains returns nothing and leaves the offset unchanged.
        if (bytes_.size() - offset_ < count)
            return std::nullopt;
        auto part = bytes_.subspan(offset_, count);
        offset_ += count;
        return part;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

const char* FaceName(CaptionFace face)
{
    switch (face) {
    case CaptionFace::Minimise: return "min";
    case CaptionFace::Maximise: return "max";
    case CaptionFace::Restore: return "restore";
    case CaptionFace::Close: return "close";
    }
    return "";
}

const char* StateName(CaptionState state)
{
    switch (state) {
    case CaptionState::Normal: return "normal";
    case CaptionState::Hover: return "hover";
    case CaptionState::Pressed: return "pressed";
    }
    return "";
}

} // namespace

CaptionButtonPackage CaptionButtonPackage::Read(std::span<const std::uint8_t> bytes)
{
    CaptionButtonPackage package;
    Reader reader(bytes);
    auto magic = reader.Take(4);
    if (!magic || std::memcmp(magic->data(), "QCBP", 4) != 0)
        return package;
    auto count = reader.Number();
    // A missing count reads no entries. A count above the number of entries present stops at the
    // first field that runs out, keeping the entries read so far.
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        auto nameLength = reader.Number();
        auto name = nameLength ? reader.Take(*nameLength) : std::nullopt;
        auto dataLength = name ? reader.Number() : std::nullopt;
        auto data = dataLength ? reader.Take(*dataLength) : std::nullopt;
        if (!data)
            break;
        // A later entry with the same name replaces an earlier one. An entry whose bytes do not
        // load as a bitmap is skipped, and reading goes on.
        if (auto image = imaging::LoadBitmap(*data))
            package.images_[std::string(name->begin(), name->end())] = std::move(image);
    }
    return package;
}

Gdiplus::Bitmap* CaptionButtonPackage::Image(CaptionFace face, CaptionState state) const
{
    const std::string prefix = FaceName(face);
    auto it = images_.find(prefix + "." + StateName(state));
    if (it == images_.end())
        it = images_.find(prefix + ".normal");
    return it == images_.end() ? nullptr : it->second.get();
}

SIZE CaptionButtonPackage::Size(CaptionFace face) const
{
    Gdiplus::Bitmap* image = Image(face, CaptionState::Normal);
    if (!image)
        return SIZE{0, 0};
    return SIZE{static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
}

} // namespace platform::uikit
