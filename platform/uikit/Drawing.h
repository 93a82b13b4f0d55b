#pragma once
// Small drawing helpers shared by the kit's controls.
#include "platform/text/CodePage.h"
#include "platform/uikit/Gdiplus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform::uikit {

// The kit's default font: face and character height in pixels.
inline constexpr const wchar_t* kDefaultFace = L"微软雅黑";
inline constexpr int kDefaultFontHeight = 12;

// 0xAARRGGBB as a GDI+ colour.
Gdiplus::Color Argb(std::uint32_t argb);
// A COLORREF (0x00BBGGRR) as an opaque GDI+ colour.
Gdiplus::Color FromColorRef(std::int32_t colour);
Gdiplus::Color WithAlpha(const Gdiplus::Color& colour, int alpha);

Gdiplus::Rect ToRect(const RECT& r);
RECT ClientRectOf(HWND window);
// The point a mouse message carries; signed, as screen points left of or above the
// primary monitor are negative.
POINT PointFrom(LPARAM lParam);
Gdiplus::RectF ToRectF(const Gdiplus::Rect& r);

// Draws a whole image into a place, blended at opacity 0..255.
void DrawImageWithOpacity(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const Gdiplus::Rect& place, int opacity);

// A rectangle with rounded corners, for fills and outlines.
std::unique_ptr<Gdiplus::GraphicsPath> RoundedRect(const Gdiplus::RectF& r, float radius);

// Fonts by face, pixel height and weight, made once per window.
class FontCache {
public:
    // An empty face gives the kit's default face; a face that cannot be found falls back to it.
    const Gdiplus::Font& Get(const std::wstring& face, int pixelHeight, bool bold);

private:
    std::map<std::tuple<std::wstring, int, bool>, std::unique_ptr<Gdiplus::Font>> fonts_;
};

// Where a text sits in its box: column 0..2 (left, centre, right), row 0..2 (top, middle, bottom).
struct TextPlacement {
    int column = 1;
    int row = 1;
    bool wrap = false;
};
TextPlacement PlacementFromGrid(int alignment, bool wrap);

// Whether the graphics' clip lets anything of `place` through.
bool ClipTouches(Gdiplus::Graphics& graphics, const Gdiplus::RectF& place);

void DrawText(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::RectF& box,
              const Gdiplus::Font& font, const Gdiplus::Color& colour, TextPlacement placement);
// The width a single line of text takes.
float MeasureText(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font& font);

} // namespace platform::uikit
