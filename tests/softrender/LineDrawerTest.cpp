// The line drawer, as the one-pixel spans it makes.
#include "softrender/LineDrawer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RecordingSpan.h"

namespace {

using PlainSpan = RecordingSpan<0, 0>;
using LineSpan = RecordingSpan<1, 1>;

using Pixels = std::vector<std::pair<int, int>>;

class LineDrawerTest : public ::testing::Test {
protected:
    swr::RasterizerSubdivAffine r;
    void SetUp() override { r.SetClipRect(0, 0, 320, 240); }

    // Whole-pixel ends; z and slot 0 from the given values.
    std::vector<SpanCall> Draw(int x0, int y0, int x1, int y1, int z0 = 0, int z1 = 0, int s0 = 0,
                               int s1 = 0) {
        // The list of calls is static and shared by all users of this span type, so it is emptied
        // first and each result holds one line only.
        LineSpan::calls.clear();
        r.DrawLineTemplate<LineSpan>(Projected(16 * x0, 16 * y0, {s0}, z0),
                                     Projected(16 * x1, 16 * y1, {s1}, z1));
        return LineSpan::calls;
    }
    static Pixels Of(const std::vector<SpanCall>& calls) {
        Pixels p;
        for (const SpanCall& c : calls) {
            // Later checks read one list entry as one pixel, which holds only while no span is
            // longer than that.
            EXPECT_EQ(c.count, 1);
            p.push_back({c.x, c.y});
        }
        return p;
    }
};

// The first pixel is left out and the last one drawn. The longer axis moves one pixel per step and
// the other is rounded down: from (0, 0) to (5, 3), y runs 0.6, 1.2, 1.8, 2.4, 3 and gives rows 0,
// 1, 1, 2, 3.
TEST_F(LineDrawerTest, PixelsWalked) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels pixels;
    };
    const Case cases[] = {
        {0, 0, 3, 0, {{1, 0}, {2, 0}, {3, 0}}},
        {0, 0, 4, 1, {{1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        {0, 0, 3, 3, {{1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 5, 3, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 3}}},
        {5, 3, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 5, 5, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(Draw(c.x0, c.y0, c.x1, c.y1)), c.pixels);
    r.SetClipRect(-10, -10, 320, 240);
    // The line climbs to y = -4, so the clip minimum must lie below zero for its pixels to be
    // kept.
    r.clipMinX = r.clipMinY = -10;
    EXPECT_EQ(Of(Draw(0, 0, 1, -4)), (Pixels{{0, -1}, {0, -2}, {0, -3}, {1, -4}}));
}

TEST_F(LineDrawerTest, EndsInOnePixelDrawNothing) {
    PlainSpan::calls.clear();
    // Ends are in sixteenths of a pixel: 16 and 31 both fall in pixel 1, as 7 and 15 do in pixel
    // 0.
    r.DrawLineTemplate<PlainSpan>(Projected(16, 16), Projected(31, 31));
    r.DrawLineTemplate<PlainSpan>(Projected(7, 7), Projected(15, 15));
    EXPECT_TRUE(PlainSpan::calls.empty());
    r.clipMinX = r.clipMinY = -5;
    // Rounding goes down, not towards zero, so -1 belongs to pixel -1 and the line has one step,
    // into pixel 0.
    r.DrawLineTemplate<PlainSpan>(Projected(-1, -1), Projected(0, 0));
    ASSERT_EQ(PlainSpan::calls.size(), 1u);
    EXPECT_EQ(PlainSpan::calls[0].x, 0);
}

// Each value is the exact interpolation rounded down, so the last pixel gets the end value. From 5
// to 9 in five steps, 5.8, 6.6, 7.4, 8.2 and 9 give 5, 6, 7, 8, 9.
TEST_F(LineDrawerTest, ValuesSteppedWithoutDrift) {
    auto values = [](const std::vector<SpanCall>& calls, bool z) {
        std::vector<int> out;
        for (const SpanCall& c : calls) out.push_back(z ? c.start.z : c.start.v[0]);
        return out;
    };
    EXPECT_EQ(values(Draw(0, 0, 5, 3, 5, 9), true), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(values(Draw(5, 3, 0, 0, 9, 5), true), (std::vector<int>{8, 7, 6, 5, 5}));
    EXPECT_EQ(values(Draw(0, 0, 0, 5, 1000, 1003), true), (std::vector<int>{1000, 1001, 1001, 1002, 1003}));
    EXPECT_EQ(values(Draw(0, 0, 3, 5, 0, 0, 100, 103), false), (std::vector<int>{100, 101, 101, 102, 103}));
    EXPECT_EQ(values(Draw(0, 0, 0, 8, 0, 0, 0, 4), false), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
    // The step of -1/4 must keep its fraction: 9.75, 9.5, 9.25 and 9 all round down to 9, while a
    // step cut to zero would stay at 10.
    EXPECT_EQ(values(Draw(0, 0, 4, 0, 0, 0, 10, 9), false), (std::vector<int>{9, 9, 9, 9}));
    EXPECT_EQ(values(Draw(0, 0, 3, 0, 0, 0x30000), true), (std::vector<int>{0x10000, 0x20000, 0x30000}));
}

TEST_F(LineDrawerTest, ClipAndRowMaskDropPixelsNotSteps) {
    r.SetClipRect(0, 50, 320, 190);
    EXPECT_TRUE(Draw(100, 5, 110, 5).empty());
    EXPECT_EQ(Draw(10, 60, 20, 60).size(), 10u);
    r.SetClipRect(0, 0, 10, 10);
    const Pixels diagonal = Of(Draw(0, 0, 20, 20));
    // The clip maximum is exclusive and the start pixel is skipped, which leaves pixels 1 to 9.
    ASSERT_EQ(diagonal.size(), 9u);
    EXPECT_EQ(diagonal.back(), (std::pair{9, 9}));
    r.SetClipRect(0, 0, 320, 240);
    const auto all = Draw(0, 0, 0, 8, 0, 0, 0, 4);
    r.rowMask = 1;
    r.rowOffset = 1;
    const auto odd = Draw(0, 0, 0, 8, 0, 0, 0, 4);
    ASSERT_EQ(odd.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(odd[i].y, 2 * i + 1);
        // Skipped rows still advance the values. Rows 1, 3, 5 and 7 are entries 0, 2, 4 and 6 of
        // the full line, with values 0, 1, 2, 3.
        EXPECT_EQ(odd[i].start.v[0], all[2 * i].start.v[0]);
    }
}

}  // namespace
