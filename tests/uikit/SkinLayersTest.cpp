// The kit's rounded skins computed per pixel look like GDI+'s drawing of the same
// shapes, in every state: the button (gradient, highlight, edge), the edit box and the
// check box's square with its tick.
#include "GdiplusPixels.h"

#include "platform/uikit/Drawing.h"
#include "platform/uikit/SkinLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kit_test {
namespace {

using platform::imaging::Pixels;
using platform::uikit::RoundedRect;
using platform::uikit::SkinState;
using Gdiplus::Color;

// The box's outline half a pixel in from its edge.
Gdiplus::RectF Inset(int width, int height)
{
    // A one-pixel pen centred on this rectangle covers the box's outermost rows and columns; for
    // 148 x 40 it spans 0.5..147.5 across and 0.5..39.5 down.
    return Gdiplus::RectF(0.5f, 0.5f, width - 1.0f, height - 1.0f);
}

void FillVertical(Gdiplus::Graphics& graphics, const Gdiplus::RectF& r, float radius, Color top, Color bottom)
{
    // The brush reaches one pixel above and below r, so the path's top and bottom rows get colours
    // a little inside the end colours, not top and bottom exactly.
    Gdiplus::LinearGradientBrush brush(Gdiplus::RectF(r.X, r.Y - 1, r.Width, r.Height + 2), top, bottom,
                                       Gdiplus::LinearGradientModeVertical);
    // The temporary path returned by RoundedRect lives until the end of this full expression, so
    // it outlives the FillPath call.
    graphics.FillPath(&brush, RoundedRect(r, radius).get());
}

void Outline(Gdiplus::Graphics& graphics, const Gdiplus::RectF& r, float radius, Color colour, float width = 1)
{
    // GDI+ centres the pen on the path, so half its width falls outside r.
    Gdiplus::Pen pen(colour, width);
    graphics.DrawPath(&pen, RoundedRect(r, radius).get());
}

// How far the channels differ away from the edges (a band of two pixels and the
// corners' squares): the largest difference and the mean. Along the edges the two differ by design: the layers are
// antialiased as GDI+ draws on Windows, where Wine's GDI+ draws the outline without
// smoothing, half a pixel off (the right and bottom lines fall outside the bitmap).
struct Difference {
    int largest = 0;
    double mean = 0;
};

// This only compares pixels at least two in from each side and outside the (radius + 2)-square at
// each corner. With radius 4, corner is 6, so (3, 3) is skipped but (3, 20) is compared. Both
// images are read with a's size, so callers check the sizes first.
Difference InteriorDifference(const Pixels& a, const Pixels& b, int radius)
{
    Difference d;
    long long total = 0, count = 0;
    // A pixel is skipped only when both x and y fall in a corner band; the straight edges between
    // the corners are still compared.
    const int corner = radius + 2;
    for (int y = 2; y < a.height - 2; ++y)
        for (int x = 2; x < a.width - 2; ++x) {
            if ((x < corner || x >= a.width - corner) && (y < corner || y >= a.height - corner))
                continue;
            for (int c = 0; c < 4; ++c) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4 + c;
                const int diff = std::abs(a.bgra[i] - b.bgra[i]);
                d.largest = std::max(d.largest, diff);
                total += diff;
                ++count;
            }
        }
    // If every pixel falls in the bands, nothing is counted and the mean stays 0 instead of
    // dividing by zero.
    d.mean = count > 0 ? static_cast<double>(total) / static_cast<double>(count) : 0;
    return d;
}

void ExpectAlike(const std::string& name, const Pixels& computed, const Pixels& drawn, int radius)
{
    SCOPED_TRACE(name);
    // An ASSERT here returns only from this helper; the calling test goes on to its next look.
    ASSERT_EQ(computed.width, drawn.width);
    ASSERT_EQ(computed.height, drawn.height);
    // Inside, the two agree to a unit or two.
    const Difference d = InteriorDifference(computed, drawn, radius);
    // Inside, every channel must be within 4 units and the mean below one unit.
    EXPECT_LE(d.largest, 4);
    EXPECT_LT(d.mean, 1.0);
}

// How much white a tick adds over the same box without it, and where: its amount and
// its centre, in pixels.
struct Ink {
    double amount = 0, x = 0, y = 0;
};

// Only the red channel's rise is counted, and drops are clamped to zero. The centre is the
// rise-weighted mean position: if only (5, 7) rises by 100, then amount is 100 and the centre is
// (5, 7). Both images are read with ticked's width.
Ink TickInk(const Pixels& ticked, const Pixels& box)
{
    Ink ink;
    for (int y = 0; y < ticked.height; ++y)
        for (int x = 0; x < ticked.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * ticked.width + x) * 4 + 2; // red
            const double added = std::max(0, ticked.bgra[i] - box.bgra[i]);
            ink.amount += added;
            ink.x += added * x;
            ink.y += added * y;
        }
    // With no added red, the centre stays at (0, 0).
    if (ink.amount > 0) {
        ink.x /= ink.amount;
        ink.y /= ink.amount;
    }
    return ink;
}

using SkinLayers = GdiplusUp;

TEST_F(SkinLayers, ButtonLooksLikeItsPathsInEveryState)
{
    struct Look {
        const char* name;
        SkinState state;
        Color top, bottom, edge;
        bool highlight;
    };
    const Look looks[] = {
        {"normal", {}, Color(255, 0xFF, 0xFF, 0xFF), Color(255, 0xDF, 0xE3, 0xE8), Color(255, 0x8E, 0x95, 0x9E), true},
        {"hovered", {true, false, false, false}, Color(255, 0xFF, 0xFF, 0xFF), Color(255, 0xE3, 0xEF, 0xFC),
         Color(255, 0x3C, 0x8D, 0xE8), true},
        {"pressed", {true, true, false, false}, Color(255, 0xCF, 0xDD, 0xEE), Color(255, 0xE6, 0xEE, 0xF7),
         Color(255, 0x2F, 0x7F, 0xDA), false},
        {"disabled", {false, false, true, false}, Color(255, 0xD4, 0xD6, 0xD9), Color(255, 0xC2, 0xC5, 0xC9),
         Color(255, 0x8A, 0x8E, 0x94), false},
    };
    for (const auto& [width, height] : {std::pair{148, 40}, std::pair{64, 30}}) {
        for (const Look& look : looks) {
            const Gdiplus::RectF outer = Inset(width, height);
            ExpectAlike(std::string(look.name) + " " + std::to_string(width) + "x" + std::to_string(height),
                        platform::uikit::ButtonLayer(width, height, look.state),
                        DrawnWithGdiplus(width, height,
                                       [&](Gdiplus::Graphics& g) {
                                           // Paint order matters: gradient, then the translucent
                                           // highlight, then the outline last, over both.
                                           FillVertical(g, outer, 4, look.top, look.bottom);
                                           if (look.highlight) {
                                               Gdiplus::SolidBrush shine(Color(70, 255, 255, 255));
                                               // The highlight starts one pixel in from outer and
                                               // covers its upper half with radius 3. At 148 x 40
                                               // that is x 1.5..146.5 and y 1.5..21.
                                               g.FillPath(&shine, RoundedRect(Gdiplus::RectF(outer.X + 1, outer.Y + 1,
                                                                                             outer.Width - 2,
                                                                                             outer.Height / 2),
                                                                              3)
                                                                      .get());
                                           }
                                           Outline(g, outer, 4, look.edge);
                                       }),
                        4);
        }
    }
}

TEST_F(SkinLayers, EditBoxLooksLikeItsPathsInEveryState)
{
    struct Look {
        const char* name;
        SkinState state;
        Color fill, edge;
    };
    const Look looks[] = {
        {"normal", {}, Color(255, 255, 255, 255), Color(255, 0x9A, 0xA1, 0xAA)},
        {"hovered", {true, false, false, false}, Color(255, 255, 255, 255), Color(255, 0x6A, 0xA6, 0xEC)},
        {"focused", {false, false, false, true}, Color(255, 255, 255, 255), Color(255, 0x3C, 0x8D, 0xE8)},
        {"disabled", {false, false, true, false}, Color(255, 0xEE, 0xEF, 0xF1), Color(255, 0x9A, 0xA1, 0xAA)},
    };
    for (const Look& look : looks) {
        const Gdiplus::RectF outer = Inset(344, 30);
        ExpectAlike(look.name, platform::uikit::EditboxLayer(344, 30, look.state),
                    DrawnWithGdiplus(344, 30,
                                   [&](Gdiplus::Graphics& g) {
                                       Gdiplus::SolidBrush fill(look.fill);
                                       // A solid fill, then the outline over it, both with radius
                                       // 3.
                                       g.FillPath(&fill, RoundedRect(outer, 3).get());
                                       Outline(g, outer, 3, look.edge);
                                   }),
                    3);
    }
}

TEST_F(SkinLayers, CheckBoxLooksLikeItsPathsTickedOrNot)
{
    constexpr int kSize = 14;
    // At 14 x 14, outer spans 0.5..13.5, so s below is 13.
    const Gdiplus::RectF outer = Inset(kSize, kSize);
    for (const bool disabled : {false, true}) {
        for (const bool hovered : {false, true}) {
            const SkinState state{hovered, false, disabled, false};
            const std::string name = std::string(disabled ? "disabled" : "enabled") + (hovered ? ", hovered" : "");
            // When disabled, every colour of the ticked box is drawn at alpha 110.
            const int alpha = disabled ? 110 : 255;
            // The box is drawn both alone, for boxOnly, and under the tick, so both references
            // share one box.
            auto box = [&](Gdiplus::Graphics& g) {
                const Color top = hovered ? Color(alpha, 0x4C, 0xA3, 0xF5) : Color(alpha, 0x3A, 0x94, 0xEE);
                FillVertical(g, outer, 3, top, Color(alpha, 0x1E, 0x74, 0xD6));
                Outline(g, outer, 3, Color(alpha, 0x1A, 0x64, 0xBC));
            };
            // The ink on each side is what the tick adds over the same GDI+ box, which cancels out
            // the box itself.
            const Pixels ticked = platform::uikit::ChoiceboxLayer(kSize, true, state);
            const Pixels boxOnly = DrawnWithGdiplus(kSize, kSize, box);
            const Pixels drawn = DrawnWithGdiplus(kSize, kSize, [&](Gdiplus::Graphics& g) {
                box(g);
                const float x = outer.X, y = outer.Y, s = outer.Width;
                // The tick points are fractions of s. With s = 13 they come out near (3.36, 7.26),
                // (6.09, 9.86) and (10.64, 4.40). The pen is max(1.6, 1.82) = 1.82 wide.
                Gdiplus::PointF tick[] = {{x + s * 0.22f, y + s * 0.52f}, {x + s * 0.43f, y + s * 0.72f},
                                          {x + s * 0.78f, y + s * 0.30f}};
                Gdiplus::Pen pen(Color(alpha, 255, 255, 255), std::max(1.6f, s * 0.14f));
                pen.SetLineJoin(Gdiplus::LineJoinRound);
                pen.SetStartCap(Gdiplus::LineCapRound);
                pen.SetEndCap(Gdiplus::LineCapRound);
                g.DrawLines(&pen, tick, 3);
            });
            {
                // The tick is as heavy and lies where GDI+ draws it (to the half pixel by
                // which Wine's pen is off); the box around it as the box alone.
                SCOPED_TRACE("ticked, " + name);
                const Ink computed = TickInk(ticked, boxOnly), expected = TickInk(drawn, boxOnly);
                // The amount must be within 20% of GDI+'s, and the centre within 0.75 px on each
                // axis.
                EXPECT_NEAR(computed.amount, expected.amount, expected.amount * 0.2);
                EXPECT_NEAR(computed.x, expected.x, 0.75);
                EXPECT_NEAR(computed.y, expected.y, 0.75);
                // These four pixels lie clear of the tick's path and pen. Here the computed ticked
                // box meets the GDI+ box within 4 units.
                for (const auto& [x, y] : {std::pair{2, 2}, std::pair{11, 2}, std::pair{2, 11}, std::pair{11, 11}})
                    for (int c = 0; c < 4; ++c) {
                        const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4 + c;
                        EXPECT_NEAR(ticked.bgra[i], boxOnly.bgra[i], 4) << x << ", " << y;
                    }
            }
            // The unticked box is a different skin: a translucent black fill (alpha 90 when
            // hovered, else 60, whatever the disabled flag), and a white outline whose alpha 110
            // for disabled takes precedence over hover's 255 and the normal 220.
            ExpectAlike("not ticked, " + name, platform::uikit::ChoiceboxLayer(kSize, false, state),
                        DrawnWithGdiplus(kSize, kSize,
                                       [&](Gdiplus::Graphics& g) {
                                           Gdiplus::SolidBrush fill(Color(hovered ? 90 : 60, 0, 0, 0));
                                           g.FillPath(&fill, RoundedRect(outer, 3).get());
                                           Outline(g, outer, 3,
                                                   Color(disabled ? 110 : (hovered ? 255 : 220), 255, 255, 255));
                                       }),
                        3);
        }
    }
}

} // namespace
} // namespace kit_test
