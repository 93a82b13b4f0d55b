/*
 * Reads and writes the picture box's image bytes and border, and paints them. A new image drops
 * the scaled copy, and Paint asks ScaledTo for pixels at the client size, which decodes and
 * resizes only when that size differs from the cached one.
 */
#include "platform/picturebox/PictureBox.h"

#include "platform/imaging/Decode.h"
#include "platform/imaging/Resize.h"

namespace platform::picturebox {

namespace p = picture_box;

void RegisterPictureBox(ControlTypeRegistry& registry)
{
    ChildWindowControl::RegisterWindowClass(PictureBox::kClassName);
    registry.RegisterControlType("PictureBox", FactoryOf<PictureBox>());
}

Value PictureBox::ReadOwn(int index) const
{
    switch (index) {
    case p::kImage: return Value(image_);
    case p::kBorder: return Value(border_);
    default: return Control::ReadOwn(index);
    }
}

void PictureBox::WriteOwn(int index, const Value& value)
{
    switch (index) {
    case p::kImage:
        // A new image invalidates the cached scaled pixels, so the next paint decodes it again.
        image_.assign(value.AsBytes().begin(), value.AsBytes().end());
        scaled_.reset();
        break;
    case p::kBorder: border_ = value.AsInt(); break;
    // Returns so that properties handled by the base do not repaint here.
    default: Control::WriteOwn(index, value); return;
    }
    Repaint();
}

const imaging::Pixels* PictureBox::ScaledTo(int width, int height)
{
    if (scaled_ && scaled_->width == width && scaled_->height == height)
        return &*scaled_;
    scaled_.reset();
    if (auto decoded = imaging::DecodeImage(image_, width, height))
        scaled_ = imaging::Resize(*decoded, width, height);
    return scaled_ ? &*scaled_ : nullptr;
}

void PictureBox::Paint(HDC dc, const RECT& client)
{
    // The client rectangle starts at 0, 0, so right and bottom are the width and height; an empty
    // or undecodable image falls back to the button-face fill.
    if (const imaging::Pixels* pixels = image_.empty() ? nullptr : ScaledTo(client.right, client.bottom)) {
        const BITMAPINFO info = imaging::TopDownBitmapInfo(pixels->width, pixels->height);
        StretchDIBits(dc, 0, 0, pixels->width, pixels->height, 0, 0, pixels->width, pixels->height,
                      pixels->bgra.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
    if (border_ != 0)
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

} // namespace platform::picturebox
