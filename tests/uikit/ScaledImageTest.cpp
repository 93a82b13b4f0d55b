// A skin decoded ahead on a worker, while the window it belongs to changes size
// before its first paint: what it paints is what a decode and resample for the
// final size give, never the pixels of the size first asked for; and another size
// afterwards is decoded anew, the first decode being let go.
#include "KitFixture.h"

#include "platform/imaging/Decode.h"
#include "platform/imaging/Resize.h"
#include "platform/uikit/ScaledImage.h"

#include <gtest/gtest.h>

namespace kit_test {
namespace {

struct SizeChange {
    SIZE first;  // the size when decoding starts
    SIZE later;  // the size asked for meanwhile, which the paint then wants
    SIZE decode; // the size the expected decode is made for
};

TEST(ScaledImage, PaintsTheSizeLastAskedForWhatEverTheDecodeStartedWith)
{
    const std::vector<std::uint8_t> jpeg = ResourceBytes("SKIN_JPG"); // 612 x 529
    ASSERT_FALSE(jpeg.empty());
    const SizeChange cases[] = {
        {{300, 260}, {290, 200}, {300, 260}}, // smaller: the worker resamples what it decoded
        {{300, 260}, {300, 260}, {300, 260}}, // unchanged
        {{100, 80}, {600, 500}, {600, 500}},  // larger than the decode: decoded again for it
    };
    for (const SizeChange& change : cases) {
        SCOPED_TRACE(testing::Message() << change.first.cx << "x" << change.first.cy << " then " << change.later.cx
                                        << "x" << change.later.cy);
        platform::uikit::ScaledImage image;
        image.SetBytes(jpeg);
        image.DecodeAhead(change.first.cx, change.first.cy);
        image.DecodeAhead(change.later.cx, change.later.cy);
        const platform::imaging::Pixels* shown = image.PixelsAt(change.later.cx, change.later.cy);
        ASSERT_NE(shown, nullptr);

        const auto decoded = platform::imaging::DecodeImage(jpeg, change.decode.cx, change.decode.cy);
        ASSERT_TRUE(decoded);
        const auto expected = platform::imaging::Resize(*decoded, change.later.cx, change.later.cy);
        EXPECT_EQ(shown->width, change.later.cx);
        EXPECT_EQ(shown->height, change.later.cy);
        EXPECT_TRUE(shown->bgra == expected.bgra);

        // Asking for the first size afterwards gives what a decode and resample for it
        // give: the decode above was let go once painted, and is made anew.
        const platform::imaging::Pixels* first = image.PixelsAt(change.first.cx, change.first.cy);
        ASSERT_NE(first, nullptr);
        const auto again = platform::imaging::DecodeImage(jpeg, change.first.cx, change.first.cy);
        ASSERT_TRUE(again);
        const auto expectedFirst = platform::imaging::Resize(*again, change.first.cx, change.first.cy);
        EXPECT_EQ(first->width, change.first.cx);
        EXPECT_EQ(first->height, change.first.cy);
        EXPECT_TRUE(first->bgra == expectedFirst.bgra);
    }
}

} // namespace
} // namespace kit_test
