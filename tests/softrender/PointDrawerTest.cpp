// The point drawer, as the one-pixel spans it makes.
#include "softrender/PointDrawer.h"

#include <gtest/gtest.h>

#include "RecordingSpan.h"

namespace {

using PointSpan = RecordingSpan<2, 1>;

TEST(PointDrawerTest, PixelOfThePointInsideTheClipRectangle) {
    swr::RasterizerSubdivAffine r;
    r.SetClipRect(0, 0, 320, 240);
    // Clears the record first, so that calls[0] is the span of the point just drawn.
    auto drawn = [&](int x, int y) {
        PointSpan::calls.clear();
        r.DrawPointTemplate<PointSpan>(Projected(x, y, {11, 22}, 33));
        return !PointSpan::calls.empty();
    };
    // Sixteenths are rounded down to the pixel: 80 / 16 = 5, and 63 / 16 = 3.9 gives row 3.
    EXPECT_TRUE(drawn(80, 63));
    EXPECT_EQ(PointSpan::calls[0].x, 5);
    EXPECT_EQ(PointSpan::calls[0].y, 3);
    EXPECT_EQ(PointSpan::calls[0].count, 1);
    EXPECT_EQ(PointSpan::calls[0].start.z, 33);
    EXPECT_EQ(PointSpan::calls[0].start.v[0], 11);
    EXPECT_EQ(PointSpan::calls[0].start.v[1], 22);
    struct Case {
        int px, py;
        bool drawn;
    };
    for (const Case& c : {Case{0, 0, true}, Case{319, 239, true}, Case{320, 0, false}, Case{0, 240, false}}) {
        EXPECT_EQ(drawn(16 * c.px, 16 * c.py), c.drawn) << c.px << "," << c.py;
    }
    // Truncating towards zero would put -1 on pixel 0, inside the rectangle; rounding down gives
    // pixel -1.
    EXPECT_FALSE(drawn(-1, 0));
    EXPECT_FALSE(drawn(0, -1));
    // The two points below have swapped coordinates, so a mix-up of x and y would reverse both
    // results.
    r.SetClipRect(10, 20, 90, 180);
    EXPECT_FALSE(drawn(16 * 50, 16 * 15));
    EXPECT_TRUE(drawn(16 * 15, 16 * 50));
    r.SetClipRect(0, 0, 320, 240);
    // With offset 0 the mask drops row 1 and keeps row 2.
    r.rowMask = 1;
    EXPECT_FALSE(drawn(0, 16));
    EXPECT_TRUE(drawn(0, 32));
}

}  // namespace
