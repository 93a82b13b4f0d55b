// What the window shows: the surface under a transparent label, and a new picture
// image at once.
#include "KitFixture.h"
#include "support/PixelsAlike.h"

#include "platform/runtime/Runtime.h"
#include "platform/uikit/PropertyNumbers.h"

#include <utility>
#include <vector>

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

// The window's pixels along a row of the progress bar, as shown.
std::vector<COLORREF> BarRow(HWND window, int y)
{
    std::vector<COLORREF> row;
    for (int x = 10; x < 390; ++x)
        row.push_back(ShownPixel(window, POINT{x, y}));
    return row;
}

// Equal to the eye: GDI+ may round a gradient one level apart under another clip.
bool Alike(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    return qtest::Alike(a, b, 2);
}

class ProgressBarSteps : public KitWindow {
protected:
    // The whole bar painted afresh; returns a middle row and a row at its edge.
    std::pair<std::vector<COLORREF>, std::vector<COLORREF>> Repainted()
    {
        WriteProperty(kBar, platform::uikit::progressbar_ex::kSkin, platform::uikit::kSkinProgressbar);
        platform::ProcessEvents();
        return {BarRow(window_, 289), BarRow(window_, 285)};
    }
    void Step(int position)
    {
        WriteProperty(kBar, platform::uikit::progressbar_ex::kPosition, position);
        platform::ProcessEvents();
    }
};

TEST_F(ProgressBarSteps, EachStepShowsWhatAWholeRepaintShows)
{
    Repainted();
    // Painted step by step, each step only where the bar changed, as an animation does.
    for (int position = 2; position <= 76; position += 2)
        Step(position);
    const std::vector<COLORREF> middle = BarRow(window_, 289), edge = BarRow(window_, 285);
    const auto [wholeMiddle, wholeEdge] = Repainted();
    EXPECT_TRUE(Alike(middle, wholeMiddle));
    EXPECT_TRUE(Alike(edge, wholeEdge));

    // Back down: the emptied part shows the trough again.
    Step(10);
    const std::vector<COLORREF> lower = BarRow(window_, 289);
    EXPECT_TRUE(Alike(lower, Repainted().first));
    EXPECT_FALSE(Alike(lower, middle));
}

// A step repaints the button's caption where the changed columns cross it, as a
// whole repaint does (a line of text is left out only where a repaint misses it).
TEST_F(ProgressBarSteps, TextUnderTheStepsIsRepaintedWithThem)
{
    // The pointer away from the button: a hover that came or went between the two
    // paints would change its face.
    MoveTo(window_, POINT{395, 150});
    Settle();
    WriteProperty(kBar, 1, 71); // across the button's caption (button: 60 to 100)
    Step(100);
    Repainted();
    // Down step by step: the changed columns cross the button as the bar empties.
    for (int position = 98; position >= 0; position -= 2)
        Step(position);
    // Rows through the caption, across the inside of the button (22 to 138): the skin
    // around it, seen through its smoothed edge too, is stretched anew when the
    // window's size changes.
    auto buttonRows = [this] {
        std::vector<std::vector<COLORREF>> rows;
        for (int y : {76, 79}) {
            const std::vector<COLORREF> row = BarRow(window_, y);
            rows.emplace_back(row.begin() + (22 - 10), row.begin() + (138 - 10));
        }
        return rows;
    };
    const auto stepped = buttonRows();
    // The whole window painted afresh: a size change repaints all of it.
    auto wholeWindow = [&] {
        WriteProperty(kKit, 2, 401);
        WriteProperty(kKit, 2, 400);
        platform::ProcessEvents();
        return buttonRows();
    };
    const auto whole = wholeWindow();
    EXPECT_TRUE(Alike(stepped[0], whole[0]));
    EXPECT_TRUE(Alike(stepped[1], whole[1]));

    // The rows do cross the caption: without it they look otherwise.
    WriteProperty(kButton, platform::uikit::button_ex::kCaption, "");
    const auto blank = wholeWindow();
    EXPECT_FALSE(Alike(whole[0], blank[0]) && Alike(whole[1], blank[1]));
}

} // namespace
} // namespace kit_test
