// What the window shows: the surface under a transparent label, and a new picture
// image at once.
#include "KitFixture.h"

#include "platform/uikit/PropertyNumbers.h"

namespace kit_test {
namespace {

using platform::WriteProperty;

// What the window shows at a point, child windows included.
COLORREF ShownPixel(HWND window, POINT client)
{
    HWND shown = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
    MapWindowPoints(window, shown, &client, 1);
    HDC dc = GetDC(shown);
    const COLORREF pixel = GetPixel(dc, client.x, client.y);
    ReleaseDC(shown, dc);
    return pixel;
}

// The window's own surface at a point, as it paints it for a child that asks.
COLORREF SurfacePixel(HWND window, POINT client)
{
    RECT all{};
    GetClientRect(window, &all);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, all.right, all.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    const COLORREF pixel = GetPixel(memory, client.x, client.y);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixel;
}

bool Blue(COLORREF c) { return GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > 150; }

TEST_F(KitWindow, TransparentLabelShowsTheSurfaceBehindIt)
{
    // Far right in the label, where its short text does not reach.
    const POINT inLabel{200, 30};
    const COLORREF shown = ShownPixel(window_, inLabel);
    EXPECT_EQ(shown, SurfacePixel(window_, inLabel));
    EXPECT_NE(shown, GetSysColor(COLOR_BTNFACE));
}

TEST_F(KitWindow, NewPictureImageShowsAtOnce)
{
    // Inside the hover image's blue square, clear of its cross.
    const POINT inSquare{358, 10};
    EXPECT_FALSE(Blue(ShownPixel(window_, inSquare)));
    WriteProperty(kPicture, platform::uikit::picture_ex::kImage, ResourceBytes("HOVER_PNG"));
    // No message processed in between.
    EXPECT_TRUE(Blue(ShownPixel(window_, inSquare)));
}

} // namespace
} // namespace kit_test
