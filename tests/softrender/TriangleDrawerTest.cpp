// The triangle drawer's affine path and shared set-up, as the span calls it
// makes: rows, columns, counts, start values and steps.
#include "softrender/TriangleDrawer.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordingSpan.h"

namespace {

struct Row {
    int x, y, count;
    std::vector<int> slots;  // the first slots of the start record
};

class TriangleDrawerTest : public ::testing::Test {
protected:
    swr::RasterizerSubdivAffine r;

    void SetUp() override {
        r.SetClipRect(0, 0, 320, 240);
        r.subdivide = false;
        r.maxAffineWidth = 16;
        r.maxAffineHeight = 16;
    }

    template <int N, int D>
    std::vector<SpanCall> Draw(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
        RecordingSpan<N, D>::calls.clear();
        r.DrawTriangleTemplate<RecordingSpan<N, D>>(a, b, c);
        return RecordingSpan<N, D>::calls;
    }

    static void ExpectRows(const std::vector<SpanCall>& calls, const std::vector<Row>& rows) {
        ASSERT_EQ(calls.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(calls[i].x, rows[i].x);
            EXPECT_EQ(calls[i].y, rows[i].y);
            EXPECT_EQ(calls[i].count, rows[i].count);
            for (std::size_t k = 0; k < rows[i].slots.size(); ++k)
                EXPECT_EQ(calls[i].start.v[k], rows[i].slots[k]);
        }
    }
};

// The worked triangle: pixels (0, 0), (0, 10), (10, 0) with a colour per corner.
const ClipVertex kA = Projected(0, 0, {0, 0, 0x10000}, 1048576);
const ClipVertex kB = Projected(0, 160, {0, 0x10000, 0}, 2097152);
const ClipVertex kC = Projected(160, 0, {0x10000, 0, 0}, 3145728);

TEST_F(TriangleDrawerTest, AreaBelowSixteenAndClockwiseDrawNothing) {
    EXPECT_TRUE((Draw<0, 0>(Projected(0, 0), Projected(0, 5), Projected(3, 0)).empty()));
    ExpectRows(Draw<0, 0>(Projected(0, 0), Projected(0, 4), Projected(4, 0)), {{0, 0, 1, {}}});
    EXPECT_TRUE((Draw<3, 0>(kA, kC, kB).empty()));
    // All three vertices between sample rows 0 and 1.
    EXPECT_TRUE((Draw<0, 0>(Projected(0, 1), Projected(0, 15), Projected(160, 1)).empty()));
}

TEST_F(TriangleDrawerTest, TwoTrianglesOfASquareSetEachPixelOnce) {
    ExpectRows(Draw<0, 0>(Projected(0, 0), Projected(0, 32), Projected(32, 0)),
               {{0, 0, 2, {}}, {0, 1, 1, {}}});
    // The second triangle's row 0 is empty and makes no call.
    ExpectRows(Draw<0, 0>(Projected(32, 0), Projected(0, 32), Projected(32, 32)), {{1, 1, 1, {}}});
}

TEST_F(TriangleDrawerTest, GradientsRoundTowardMinusInfinity) {
    // 10.0 over ten pixels is exactly 1.0 per pixel.
    auto calls = Draw<1, 0>(Projected(0, 0), Projected(0, 160), Projected(160, 0, {655360}));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].step.v[0], 65536);
    EXPECT_EQ(calls[0].count, 10);
    calls = Draw<1, 0>(Projected(0, 0), Projected(0, 256), Projected(256, 0, {1048576}));
    EXPECT_EQ(calls[0].step.v[0], 65536);

    calls = Draw<3, 0>(kA, kB, kC);
    EXPECT_EQ(calls[0].step.v[0], 6553);
    EXPECT_EQ(calls[0].step.v[1], 0);
    EXPECT_EQ(calls[0].step.v[2], -6554);
}

TEST_F(TriangleDrawerTest, WorkedTriangleRows) {
    const auto calls = Draw<3, 0>(kA, kB, kC);
    ASSERT_EQ(calls.size(), 10u);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(calls[y].x, 0);
        EXPECT_EQ(calls[y].y, y);
        EXPECT_EQ(calls[y].count, 10 - y);
        EXPECT_EQ(calls[y].start.z, 0);
        for (int k = 3; k < 8; ++k) EXPECT_EQ(calls[y].start.v[k], 0);
    }
    ExpectRows({calls[0], calls[1], calls[3], calls[9]}, {{0, 0, 10, {0, 0, 65536}},
                                                          {0, 1, 9, {0, 6553, 58982}},
                                                          {0, 3, 7, {0, 19659, 45874}},
                                                          {0, 9, 1, {0, 58977, 6550}}});
    // Half a pixel right and down: rows 1 to 9, prestepped from the corner.
    const auto moved = Draw<3, 0>(Projected(8, 8, {0, 0, 0x10000}), Projected(8, 168, {0, 0x10000, 0}),
                                  Projected(168, 8, {0x10000, 0, 0}));
    ASSERT_EQ(moved.size(), 9u);
    ExpectRows({moved[0]}, {{1, 1, 9, {3276, 3276, 58982}}});
    EXPECT_EQ(moved[8].y, 9);
}

TEST_F(TriangleDrawerTest, DepthIsCarriedOnlyWhenTested) {
    const auto calls = Draw<0, 1>(kA, kB, kC);
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].start.z, 1048576);
    EXPECT_EQ(calls[1].start.z, 1153433);
    EXPECT_EQ(calls[2].start.z, 1258290);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(calls[1].start.v[k], 0);
    for (const SpanCall& c : Draw<0, 0>(kA, kB, kC)) EXPECT_EQ(c.start.z, 0);
}

TEST_F(TriangleDrawerTest, ClipRectangleCutsRowsExactly) {
    r.clipMinX = 3;
    auto calls = Draw<3, 0>(kA, kB, kC);
    ASSERT_EQ(calls.size(), 7u);  // rows 7 to 9 lie left of column 3: no call
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(calls[y].x, 3);
        EXPECT_EQ(calls[y].count, 7 - y);
    }
    ExpectRows({calls[0], calls[1]}, {{3, 0, 7, {19659, 0, 45874}}, {3, 1, 6, {19659, 6553, 39320}}});

    r.SetClipRect(0, 0, 4, 240);
    calls = Draw<3, 0>(kA, kB, kC);
    const int counts[10] = {4, 4, 4, 4, 4, 4, 4, 3, 2, 1};
    ASSERT_EQ(calls.size(), 10u);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(calls[y].count, counts[y]);
    EXPECT_EQ(calls[3].start.v[1], 19659);

    r.SetClipRect(0, 4, 320, 2);
    ExpectRows(Draw<3, 0>(kA, kB, kC), {{0, 4, 6, {0, 26212, 39320}}, {0, 5, 5, {0, 32765, 32766}}});

    // A left edge at column -1 is drawn from column 0, one pixel shorter,
    // one step further on.
    const ClipVertex left[3] = {Projected(-24, 0, {0}), Projected(-24, 160, {0}),
                                Projected(160, 0, {0x10000})};
    r.SetClipRect(0, 0, 320, 240);
    const auto cut = Draw<1, 0>(left[0], left[1], left[2]);
    r.clipMinX = -5;
    const auto uncut = Draw<1, 0>(left[0], left[1], left[2]);
    ASSERT_EQ(cut.size() + 1, uncut.size());  // the last row lies wholly in column -1
    EXPECT_EQ(uncut[0].x, -1);
    EXPECT_EQ(cut[0].x, 0);
    EXPECT_EQ(cut[0].count, uncut[0].count - 1);
    EXPECT_EQ(cut[0].start.v[0], uncut[0].start.v[0] + uncut[0].step.v[0]);
}

TEST_F(TriangleDrawerTest, RowMaskSkipsRowsButNotTheirValues) {
    r.rowMask = 1;
    for (int offset : {0, 1}) {
        r.rowOffset = offset;
        const auto calls = Draw<3, 0>(kA, kB, kC);
        ASSERT_EQ(calls.size(), 5u);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(calls[i].y, 2 * i + offset);
        if (offset == 1) ExpectRows({calls[1]}, {{0, 3, 7, {0, 19659, 45874}}});
    }
}

TEST_F(TriangleDrawerTest, SortTiesAndFlatTops) {
    // Flat top both ways: row y from column ceil(y / 2), 10 - y pixels.
    for (const auto& abc :
         {std::vector<ClipVertex>{Projected(160, 0), Projected(0, 0), Projected(80, 160)},
          std::vector<ClipVertex>{Projected(0, 0), Projected(80, 160), Projected(160, 0)}}) {
        const auto calls = Draw<0, 0>(abc[0], abc[1], abc[2]);
        ASSERT_EQ(calls.size(), 10u);
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(calls[y].x, (y + 1) / 2);
            EXPECT_EQ(calls[y].count, 10 - y);
        }
    }
    // The sort's decision table: (y0, y1, y2) gives top, middle, bottom, side.
    struct Case {
        int y0, y1, y2, top, middle, bottom;
        bool middleIsLeft;
    };
    const Case cases[] = {{0, 1, 2, 0, 1, 2, true},  {0, 2, 1, 0, 2, 1, false}, {1, 2, 0, 2, 0, 1, true},
                          {1, 0, 2, 1, 0, 2, false}, {2, 0, 1, 1, 2, 0, true},  {2, 1, 0, 2, 1, 0, false},
                          {0, 0, 1, 1, 0, 2, false}, {0, 1, 1, 0, 2, 1, false}, {0, 1, 0, 2, 0, 1, true}};
    for (const Case& c : cases) {
        const auto s = swr::triangle::SortByY(c.y0, c.y1, c.y2);
        EXPECT_EQ(s.top, c.top);
        EXPECT_EQ(s.middle, c.middle);
        EXPECT_EQ(s.bottom, c.bottom);
        EXPECT_EQ(s.middleIsLeft, c.middleIsLeft);
    }
}

TEST_F(TriangleDrawerTest, BoxRejectionAndRightEdgeSamples) {
    EXPECT_TRUE((Draw<0, 0>(Projected(5120, 0), Projected(5120, 160), Projected(5280, 0)).empty()));
    EXPECT_TRUE((Draw<0, 0>(Projected(-160, 0), Projected(-160, 160), Projected(-1, 0)).empty()));
    // Passes the box but its only column-0 samples lie on its right edge.
    EXPECT_TRUE((Draw<0, 0>(Projected(-160, 0), Projected(-160, 160), Projected(0, 0)).empty()));
}

TEST_F(TriangleDrawerTest, EqualValuesReachEveryPixelExactly) {
    for (const SpanCall& c : Draw<2, 1>(Projected(0, 0, {777, -5}, 99), Projected(3, 200, {777, -5}, 99),
                                        Projected(190, 7, {777, -5}, 99))) {
        EXPECT_EQ(c.start.z, 99);
        EXPECT_EQ(c.start.v[0], 777);
        EXPECT_EQ(c.start.v[1], -5);
        EXPECT_EQ(c.step.v[0], 0);
        EXPECT_EQ(c.step.z, 0);
    }
}

// A steep triangle whose depth gradient times the prestep to its first
// column does not fit in 32 bits: the first row still starts on the plane
// through the vertices.
TEST_F(TriangleDrawerTest, PrestepOfLargeGradientsDoesNotWrap) {
    const ClipVertex a = Projected(1600, 1, {}, 0x20000000);
    const ClipVertex b = Projected(0, 33, {}, 0);
    const ClipVertex c = Projected(1616, 33, {}, 0x20000000);
    const auto calls = Draw<0, 1>(a, b, c);
    ASSERT_FALSE(calls.empty());
    // The plane z = z0 + gx X + gy Y through the three vertices, in pixels.
    const double ax = a.x / 16.0, ay = a.y / 16.0, bx = b.x / 16.0, by = b.y / 16.0, cx = c.x / 16.0,
                 cy = c.y / 16.0;
    const double det = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    const double gx = ((b.z - a.z) * (cy - ay) - (c.z - static_cast<double>(a.z)) * (by - ay)) / det;
    const double gy = ((c.z - static_cast<double>(a.z)) * (bx - ax) - (b.z - static_cast<double>(a.z)) * (cx - ax)) / det;
    for (const SpanCall& row : calls) {
        SCOPED_TRACE(row.y);
        const double expected = a.z + gx * (row.x - ax) + gy * (row.y - ay);
        EXPECT_NEAR(row.start.z, expected, 1 << 20);
    }
}

TEST_F(TriangleDrawerTest, SmallTrianglesStayAffineWhileSubdividing) {
    r.subdivide = true;
    // 16 by 16 whole pixels: one affine call per row, each with the triangle's
    // own step record.
    const auto calls =
        Draw<1, 1>(Projected(0, 0, {0}, 0), Projected(0, 256, {0}, 0), Projected(256, 0, {0x10000}, 0));
    ASSERT_EQ(calls.size(), 16u);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(calls[y].count, 16 - y);
        EXPECT_EQ(calls[y].step.v[0], 0x10000 / 16);
    }
}

}  // namespace
