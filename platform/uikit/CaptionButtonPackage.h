#pragma once
// The kit's package of caption-button images: "QCBP", a 32-bit count, then per entry a
// 32-bit name length, the ASCII name ("<face>.<state>", e.g. "max.hover"), a 32-bit data
// length and the PNG bytes; every number little-endian.
#include "platform/uikit/Gdiplus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace platform::uikit {

enum class CaptionFace { Minimise, Maximise, Restore, Close };
enum class CaptionState { Normal, Hover, Pressed };

class CaptionButtonPackage {
public:
    // An ill-formed package gives an empty one; entries that are no readable PNG are left out.
    static CaptionButtonPackage Read(std::span<const std::uint8_t> bytes);

    // The image of a face in a state; a missing state falls back to the normal image.
    Gdiplus::Bitmap* Image(CaptionFace face, CaptionState state) const;
    // The size of a face's normal image; 0 x 0 when missing.
    SIZE Size(CaptionFace face) const;
    bool Empty() const { return images_.empty(); }

private:
    std::map<std::string, std::unique_ptr<Gdiplus::Bitmap>> images_;
};

} // namespace platform::uikit
