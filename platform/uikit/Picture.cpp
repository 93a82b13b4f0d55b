#include "platform/uikit/Picture.h"

#include "platform/uikit/PropertyNumbers.h"
#include "platform/uikit/Surface.h"

#include <algorithm>
#include <cmath>

namespace platform::uikit {

namespace p = picture_ex;

Picture::Picture(ControlSetup setup)
    : KitControl(std::move(setup), KitNumbers{p::kVisible, p::kOpacity, p::kDisabled, 0}), skin_(kSkinPicture)
{
}

void Picture::Paint(Canvas& canvas, const Gdiplus::Rect& area)
{
    const SIZE natural = image_.NaturalSize();
    if (natural.cx <= 0 || natural.cy <= 0)
        return;
    Gdiplus::Rect place = area;
    if (fit_ == 0) {
        // Scaled to fit inside, keeping the image's shape, centred.
        const double scale = std::min(static_cast<double>(area.Width) / natural.cx,
                                      static_cast<double>(area.Height) / natural.cy);
        place.Width = std::max(1, static_cast<int>(std::lround(natural.cx * scale)));
        place.Height = std::max(1, static_cast<int>(std::lround(natural.cy * scale)));
        place.X = area.X + (area.Width - place.Width) / 2;
        place.Y = area.Y + (area.Height - place.Height) / 2;
    }
    if (const imaging::Pixels* pixels = image_.PixelsAt(place.Width, place.Height))
        canvas.Blend(*pixels, place.X, place.Y);
    else if (Gdiplus::Bitmap* image = image_.At(place.Width, place.Height)) // a format only GDI+ reads
        canvas.Graphics().DrawImage(image, place.X, place.Y, place.Width, place.Height);
}

std::optional<Value> Picture::ReadProperty(int index) const
{
    switch (index) {
    case p::kSkin: return Value(skin_);
    case p::kFit: return Value(fit_);
    case p::kImage: return Value(image_.Bytes());
    default: return std::nullopt;
    }
}

void Picture::WriteProperty(int index, const Value& value)
{
    switch (index) {
    case p::kSkin: skin_ = value.AsInt(); break;
    case p::kFit: fit_ = value.AsInt(); break;
    case p::kImage: {
        const auto bytes = value.AsBytes();
        if (bytes.size() == image_.Bytes().size() && std::equal(bytes.begin(), bytes.end(), image_.Bytes().begin()))
            return; // the same image again (the hover image on every press): nothing to redraw
        image_.SetBytes(bytes);
        break;
    }
    default: return;
    }
    Invalidate();
    // Shown at once, not at the next quiet moment of the message loop; a window not
    // shown yet paints it with everything else.
    if (IsWindowVisible(SurfaceOf().Handle()))
        UpdateWindow(SurfaceOf().Handle());
}

} // namespace platform::uikit
