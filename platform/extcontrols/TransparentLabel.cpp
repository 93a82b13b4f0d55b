/*
 * Keeps a label's text, colour and font settings as properties read and written by index, builds
 * the GDI font lazily from them, and paints through a memory bitmap. The parent's client area is
 * printed into that bitmap, offset so the part under the label lands at its origin. The text is
 * then drawn over it with a transparent background, and the bitmap is copied to the label's DC.
 * Writing any font setting drops the cached font, so the next Paint builds a new one.
 */
#include "platform/extcontrols/TransparentLabel.h"

namespace platform::extcontrols {

namespace p = transparent_label;

TransparentLabel::TransparentLabel(ControlSetup setup) : ChildWindowControl(std::move(setup), kClassName) {}

HFONT TransparentLabel::Font()
{
    // A negative height asks for the character height rather than the cell height, so the default
    // 14 gives glyphs 14 pixels tall.
    if (!font_)
        font_.reset(CreateFontA(-height_, 0, 0, 0, weight_, FALSE, FALSE, FALSE, static_cast<BYTE>(charset_),
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                face_.c_str()));
    return font_.get();
}

Value TransparentLabel::ReadOwn(int index) const
{
    switch (index) {
    case p::kText: return Value(text_);
    case p::kTextColour: return Value(static_cast<int>(colour_));
    case p::kFontFace: return Value(face_);
    case p::kFontHeight: return Value(height_);
    case p::kFontWeight: return Value(weight_);
    case p::kCharset: return Value(charset_);
    default: return Control::ReadOwn(index);
    }
}

void TransparentLabel::WriteOwn(int index, const Value& value)
{
    switch (index) {
    case p::kText: text_ = value.AsText(); break;
    case p::kTextColour: colour_ = static_cast<COLORREF>(value.AsInt()); break;
    case p::kFontFace: face_ = value.AsText(); font_.reset(); break;
    case p::kFontHeight: height_ = value.AsInt(); font_.reset(); break;
    case p::kFontWeight: weight_ = value.AsInt(); font_.reset(); break;
    case p::kCharset: charset_ = value.AsInt(); font_.reset(); break;
    // Indices this class does not know go to the base, which skips the repaint below.
    default: Control::WriteOwn(index, value); return;
    }
    Repaint();
}

void TransparentLabel::Paint(HDC target, const RECT& client)
{
    HWND hwnd = Handle();
    MemoryDc buffer(CreateCompatibleDC(target));
    BitmapHandle bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
    Selection selectedBitmap(buffer.get(), bitmap.get());

    // The parent's background under the label, then the text over it.
    POINT origin{0, 0};
    // This maps the label's (0,0) into parent coordinates, and the negative viewport origin then
    // makes the parent's drawing line up. For example, a label at (30,40) gets origin (-30,-40),
    // so the parent's point (30,40) lands at (0,0).
    MapWindowPoints(hwnd, GetParent(hwnd), &origin, 1);
    SetViewportOrgEx(buffer.get(), -origin.x, -origin.y, nullptr);
    SendMessageA(GetParent(hwnd), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer.get()), PRF_CLIENT | PRF_ERASEBKGND);
    // The origin goes back to zero so the text and the final copy use label coordinates.
    SetViewportOrgEx(buffer.get(), 0, 0, nullptr);

    Selection selectedFont(buffer.get(), Font());
    SetBkMode(buffer.get(), TRANSPARENT);
    SetTextColor(buffer.get(), colour_);
    RECT box = client;
    DrawTextA(buffer.get(), text_.c_str(), static_cast<int>(text_.size()), &box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    BitBlt(target, 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
}

} // namespace platform::extcontrols
