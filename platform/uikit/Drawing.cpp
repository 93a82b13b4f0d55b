/*
 * Converts colours, rectangles and points between Win32 and GDI+, and builds rounded-rectangle
 * paths. It also caches fonts by face, height and weight, and draws or measures text from a
 * column-and-row placement. DrawText skips the layout of a single line whose band the clip misses,
 * which keeps partial repaints cheap.
 */
#include "platform/uikit/Drawing.h"

#include <algorithm>

namespace platform::uikit {

Gdiplus::Color Argb(std::uint32_t argb)
{
    return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb));
}

Gdiplus::Color FromColorRef(std::int32_t colour)
{
    const auto c = static_cast<COLORREF>(colour);
    // A COLORREF of 0x000000FF gives opaque red; the top byte is ignored and alpha is always 255.
    return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

Gdiplus::Color WithAlpha(const Gdiplus::Color& colour, int alpha)
{
    return Gdiplus::Color(static_cast<BYTE>(std::clamp(alpha, 0, 255)), colour.GetR(), colour.GetG(), colour.GetB());
}

Gdiplus::Rect ToRect(const RECT& r)
{
    return Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

RECT ClientRectOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

POINT PointFrom(LPARAM lParam)
{
    // Casting each half to short keeps negative coordinates: a low word of 0xFFFF gives x = -1.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void DrawImageWithOpacity(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const Gdiplus::Rect& place, int opacity)
{
    const auto width = static_cast<INT>(image->GetWidth()), height = static_cast<INT>(image->GetHeight());
    // At full opacity the image is drawn without image attributes. Below that, an identity colour
    // matrix scales only alpha: opacity 128 multiplies it by about 0.502, and values under 0 clamp
    // to 0.
    if (opacity >= 255) {
        graphics.DrawImage(image, place, 0, 0, width, height, Gdiplus::UnitPixel);
        return;
    }
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<float>(std::clamp(opacity, 0, 255)) / 255.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    graphics.DrawImage(image, place, 0, 0, width, height, Gdiplus::UnitPixel, &attributes);
}

Gdiplus::RectF ToRectF(const Gdiplus::Rect& r)
{
    return Gdiplus::RectF(static_cast<float>(r.X), static_cast<float>(r.Y), static_cast<float>(r.Width),
                          static_cast<float>(r.Height));
}

std::unique_ptr<Gdiplus::GraphicsPath> RoundedRect(const Gdiplus::RectF& r, float radius)
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>();
    // The corner diameter is capped by both sides. A radius of 10 on a 15 x 40 rectangle gives d =
    // 15, so the short sides are fully round. A d of 0 or less gives a plain rectangle.
    const float d = std::min({radius * 2, r.Width, r.Height});
    if (d <= 0) {
        path->AddRectangle(r);
        return path;
    }
    path->AddArc(r.X, r.Y, d, d, 180, 90);
    path->AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
    path->AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
    path->AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
    path->CloseFigure();
    return path;
}

const Gdiplus::Font& FontCache::Get(const std::wstring& face, int pixelHeight, bool bold)
{
    auto key = std::make_tuple(face, pixelHeight, bold);
    // operator[] makes an empty slot on first use, which the block below fills. The key keeps the
    // face that was asked for, so a face that fell back is cached under its own name too.
    auto& font = fonts_[key];
    if (!font) {
        const int style = bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
        const float size = static_cast<float>(pixelHeight);
        font = std::make_unique<Gdiplus::Font>(face.empty() ? kDefaultFace : face.c_str(), size, style,
                                               Gdiplus::UnitPixel);
        // Fallback order: the face asked for, then the kit's default face, then Tahoma.
        if (font->GetLastStatus() != Gdiplus::Ok || !font->IsAvailable())
            font = std::make_unique<Gdiplus::Font>(kDefaultFace, size, style, Gdiplus::UnitPixel);
        if (font->GetLastStatus() != Gdiplus::Ok || !font->IsAvailable())
            font = std::make_unique<Gdiplus::Font>(L"Tahoma", size, style, Gdiplus::UnitPixel);
    }
    return *font;
}

TextPlacement PlacementFromGrid(int alignment, bool wrap)
{
    alignment = std::clamp(alignment, 0, 8);
    // Cells are numbered row by row: 5 gives column 2, row 1 (right, middle). Values outside 0..8
    // clamp.
    return {alignment % 3, alignment / 3, wrap};
}

namespace {

Gdiplus::StringAlignment Along(int position)
{
    return position == 0 ? Gdiplus::StringAlignmentNear
         : position == 1 ? Gdiplus::StringAlignmentCenter
                         : Gdiplus::StringAlignmentFar;
}

} // namespace

bool ClipTouches(Gdiplus::Graphics& graphics, const Gdiplus::RectF& place)
{
    Gdiplus::RectF clip;
    graphics.GetClipBounds(&clip);
    return clip.IntersectsWith(place) != FALSE;
}

void DrawText(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::RectF& box,
              const Gdiplus::Font& font, const Gdiplus::Color& colour, TextPlacement placement)
{
    if (text.empty() || colour.GetA() == 0)
        return;
    if (!placement.wrap) {
        // One line: it lies in a band of the font's height at the top, middle or
        // bottom. A repaint that misses the band leaves out the costly layout.
        const float line = font.GetHeight(&graphics) + 4;
        const float top = placement.row == 0   ? box.Y - 2
                          : placement.row == 1 ? box.Y + (box.Height - line) / 2
                                               : box.GetBottom() - line + 2;
        if (!ClipTouches(graphics, Gdiplus::RectF(box.X, top, box.Width, line)))
            return;
    }
    Gdiplus::StringFormat format;
    format.SetAlignment(Along(placement.column));
    format.SetLineAlignment(Along(placement.row));
    // With the hotkey prefix off, '&' shows as itself rather than underlining the next character.
    format.SetHotkeyPrefix(Gdiplus::HotkeyPrefixNone);
    format.SetFormatFlags(placement.wrap ? 0 : Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(placement.wrap ? Gdiplus::StringTrimmingWord : Gdiplus::StringTrimmingNone);
    Gdiplus::SolidBrush brush(colour);
    graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, box, &format, &brush);
}

float MeasureText(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font& font)
{
    if (text.empty())
        return 0;
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::RectF bounds;
    graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(0, 0), &format,
                           &bounds);
    return bounds.Width;
}

} // namespace platform::uikit
