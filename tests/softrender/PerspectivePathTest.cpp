// The triangle drawer's perspective path, as the rows it hands over, and the
// perspective-correct rows themselves, as the span calls they make.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingSpan.h"
#include "softrender/TriangleDrawer.h"

namespace {

using SlotSpan = RecordingSpan<1, 0>;
using RunSpan = RecordingSpan<1, 1>;

// A shader whose perspective rows are recorded as the edges handed over.
struct RowRecorder {
    // Depth is on and three varyings are interpolated, so a triangle of this shader exercises z
    // and three slots over w at once.
    static constexpr int kDepth = 1;
    static constexpr int kVaryingCount = 3;
    struct Handed {
        PerspectiveEdge left, right;
        PerspectiveGradients gradients;
    };
    // Static and therefore shared by all tests of the file; the fixture clears both recorders in
    // SetUp, and a test that draws twice clears the rows itself.
    static inline std::vector<Handed> rows;
    static inline int affineCalls = 0;
    // Reached only when the drawer takes its affine path, because the perspective rows go to the
    // DrawSubdividedSpan specialisation below, which makes no span call.
    static void DrawSpan(int, int, SpanValues, const SpanValues*, int) { ++affineCalls; }
};

}  // namespace

// The specialisation has to be declared before the fixture's Draw instantiates the triangle drawer
// with RowRecorder, and it has to stand outside the unnamed namespace because it belongs to a
// member of swr.
template <>
void swr::RasterizerSubdivAffine::DrawSubdividedSpan<RowRecorder>(const PerspectiveEdge& left,
                                                                  const PerspectiveEdge& right, int, int) {
    // The edge carries only a pointer to the gradients, so the record keeps a copy of them beside
    // the two edges.
    RowRecorder::rows.push_back({left, right, *left.gradients});
}

namespace {

class PerspectivePathTest : public ::testing::Test {
protected:
    swr::RasterizerSubdivAffine r;

    // Also called by hand inside tests to return to this state. The 16 pixel limits are small
    // enough that the 20 pixel triangles below take the perspective path.
    void SetUp() override {
        r.SetClipRect(0, 0, 320, 240);
        r.subdivide = true;
        r.maxAffineWidth = 16;
        r.maxAffineHeight = 16;
        RowRecorder::rows.clear();
        RowRecorder::affineCalls = 0;
    }
    void Draw(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
        r.DrawTriangleTemplate<RowRecorder>(a, b, c);
    }
};

// invW, z and the three slots over w of a record.
std::vector<int> Carried(const PerspectiveValues& p) { return {p.invW, p.z, p.v[0], p.v[1], p.v[2]}; }

// Pixels (0, 0), (0, 20), (20, 0); w 1, 2, 4; a colour per corner.
const ClipVertex kPerspectiveA = Projected(0, 0, {0x10000, 0, 0}, 16777216, 0x10000);
// Positions are in sixteenths of a pixel, so 320 is pixel 20. The slots are 16.16, so 0x10000 is
// 1.0.
const ClipVertex kPerspectiveB = Projected(0, 320, {0, 0x10000, 0}, 33554432, 0x20000);
const ClipVertex kPerspectiveC = Projected(320, 0, {0, 0, 0x10000}, 50331648, 0x40000);

// Every expected step is a difference over 20 rows or columns, rounded down. Down the left edge
// 1/w falls from 65536 to 32768, and -32768 / 20 = -1638.4 becomes -1639; slot 0 over w falls from
// 65536 to 0, giving -3277. Depth isn't divided by w: 16777216 / 20 gives 838860.
TEST_F(PerspectivePathTest, WorkedTriangleEdges) {
    Draw(kPerspectiveA, kPerspectiveB, kPerspectiveC);
    ASSERT_EQ(RowRecorder::rows.size(), 20u);
    EXPECT_EQ(RowRecorder::affineCalls, 0);
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(RowRecorder::rows[y].left.y, y);
        EXPECT_EQ(RowRecorder::rows[y].left.x, 0);
        // The slanted edge runs from (20, 0) to (0, 20) and the right column is exclusive, so row
        // 19 is one pixel wide.
        EXPECT_EQ(RowRecorder::rows[y].right.x, 20 - y);
    }
    const auto& first = RowRecorder::rows[0];
    EXPECT_EQ(Carried(first.left.values), (std::vector<int>{65536, 16777216, 65536, 0, 0}));
    EXPECT_EQ(Carried(first.left.step), (std::vector<int>{-1639, 838860, -3277, 1638, 0}));
    EXPECT_EQ(Carried(first.gradients.dx), (std::vector<int>{-2458, 1677721, -3277, 0, 819}));
    // Nineteen whole steps from the first row, rounding included: 65536 - 19 * 1639 = 34395 and
    // 16777216 + 19 * 838860 = 32715556.
    EXPECT_EQ(Carried(RowRecorder::rows[19].left.values),
              (std::vector<int>{34395, 32715556, 3273, 31122, 0}));

    RowRecorder::rows.clear();
    // With the top five rows clipped away, the first row handed over must hold what five steps
    // would have reached: 65536 - 5 * 1639 = 57341.
    r.SetClipRect(0, 5, 320, 235);
    Draw(kPerspectiveA, kPerspectiveB, kPerspectiveC);
    ASSERT_EQ(RowRecorder::rows.size(), 15u);
    EXPECT_EQ(RowRecorder::rows[0].left.y, 5);
    EXPECT_EQ(Carried(RowRecorder::rows[0].left.values), (std::vector<int>{57341, 20971516, 49151, 8190, 0}));
}

TEST_F(PerspectivePathTest, GradientsOfOneOverW) {
    // Pixels (10, 0), (10, 32), (42, 0); w 1, 2, 1; u 0, 1, 0.
    Draw(Projected(160, 0, {0}, 0, 0x10000), Projected(160, 512, {0x10000}, 0, 0x20000),
         Projected(672, 0, {0}, 0, 0x10000));
    // Both upper corners have w 1 and u 0, so nothing changes along x. Downwards 1/w loses 32768
    // over 32 rows, which is 1024 a row, and u/w gains 32768 because u = 1 is divided by w = 2.
    ASSERT_EQ(RowRecorder::rows.size(), 32u);
    const auto& g = RowRecorder::rows[0].gradients;
    EXPECT_EQ(g.dx.invW, 0);
    EXPECT_EQ(g.dy.invW, -1024);
    EXPECT_EQ(g.dx.v[0], 0);
    EXPECT_EQ(g.dy.v[0], 1024);
    // Halfway down, 1/w is 65536 - 16 * 1024 = 49152 and u/w is 16 * 1024 = 16384.
    const auto& row16 = RowRecorder::rows[16].left;
    EXPECT_EQ(row16.x, 10);
    EXPECT_EQ(row16.values.invW, 49152);
    EXPECT_EQ(row16.values.v[0], 16384);
    // The row resolves to u = 1/3 where the affine path would start at 1/2.
    SlotSpan::calls.clear();
    swr::RasterizerSubdivAffine::DrawSubdividedSpan<SlotSpan>(row16, RowRecorder::rows[16].right, 0, 320);
    ASSERT_FALSE(SlotSpan::calls.empty());
    // 16384 / 49152 is a third, and 65536 / 3 rounded down is 21845.
    EXPECT_EQ(SlotSpan::calls[0].start.v[0], 21845);
}

// With w = 1 at each corner the 1/w plane is flat, so its gradients are zero and no rounding can
// creep in from row to row.
TEST_F(PerspectivePathTest, WOfOneGivesTheAffineValues) {
    Draw(Projected(0, 0, {0, 0, 0x10000}, 0, 0x10000), Projected(0, 320, {0, 0x10000, 0}, 0, 0x10000),
         Projected(320, 0, {0x10000, 0, 0}, 0, 0x10000));
    ASSERT_EQ(RowRecorder::rows.size(), 20u);
    const auto& g = RowRecorder::rows[0].gradients;
    EXPECT_EQ(g.dx.invW, 0);
    EXPECT_EQ(g.dy.invW, 0);
    for (const auto& row : RowRecorder::rows) EXPECT_EQ(row.left.values.invW, 65536);
}

TEST_F(PerspectivePathTest, AffineLimitsDecideThePath) {
    struct Case {
        int bx, by, cx;
        bool perspective;
    };
    // The limits are inclusive for the affine path: 256 is exactly 16 pixels and stays affine, 272
    // is 17 and goes perspective. Width and height are tried in turn while the other side stays at
    // 4 pixels, so exceeding either one is enough.
    const Case cases[] = {{0, 64, 256, false}, {0, 64, 272, true}, {0, 256, 64, false}, {0, 272, 64, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx + c.by);
        // Clears what the previous case recorded; otherwise its rows or affine calls would count
        // for this one.
        SetUp();
        Draw(Projected(0, 0), Projected(c.bx, c.by), Projected(c.cx, 0));
        EXPECT_EQ(!RowRecorder::rows.empty(), c.perspective);
        EXPECT_EQ(RowRecorder::affineCalls > 0, !c.perspective);
    }
    SetUp();
    r.subdivide = false;
    // 170 pixels a side is far beyond both limits, yet with the switch off no row may take the
    // perspective path.
    Draw(Projected(0, 0), Projected(0, 2720), Projected(2720, 0));
    EXPECT_TRUE(RowRecorder::rows.empty());
}

TEST_F(PerspectivePathTest, HiddenAndSkippedRowsAreWalked) {
    Draw(kPerspectiveA, kPerspectiveB, kPerspectiveC);
    const auto all = RowRecorder::rows;
    RowRecorder::rows.clear();
    r.rowMask = 1;
    r.rowOffset = 1;
    Draw(kPerspectiveA, kPerspectiveB, kPerspectiveC);
    // Mask 1 with offset 1 keeps the odd rows, 10 of 20. Their values must equal those of the full
    // draw, which holds only if the edges are stepped over skipped rows too.
    ASSERT_EQ(RowRecorder::rows.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(RowRecorder::rows[i].left.y, 2 * i + 1);
        EXPECT_EQ(Carried(RowRecorder::rows[i].left.values), Carried(all[2 * i + 1].left.values));
    }
    // A flat top is handed over by the lower part alone, apex rows included.
    RowRecorder::rows.clear();
    // Mask 0 lets every row through again, although rowOffset is still 1.
    r.rowMask = 0;
    Draw(Projected(320, 0), Projected(0, 0), Projected(160, 320));
    ASSERT_EQ(RowRecorder::rows.size(), 20u);
}

TEST_F(PerspectivePathTest, SmallWGetsMinusOne) {
    // 1/w is 2^32 / w, so w = 2 would give 2^31, one more than a signed 32-bit integer holds; -1
    // stands in for it. The slot of 1.0 multiplied by that -1 is again -1.
    Draw(Projected(0, 0, {0x10000}, 0, 2), Projected(0, 320, {0}, 0, 0x10000), Projected(320, 0, {0}, 0, 4));
    ASSERT_FALSE(RowRecorder::rows.empty());
    EXPECT_EQ(RowRecorder::rows[0].left.values.invW, -1);
    EXPECT_EQ(RowRecorder::rows[0].left.values.v[0], -1);
}

// DrawSubdividedSpan on a hand-built row.
class SubdividedSpanTest : public ::testing::Test {
protected:
    PerspectiveGradients g{};
    PerspectiveEdge left{}, right{};

    // A row from column x0 to x1 at w = 1 whose z and slot 0 rise per pixel.
    void Row(int x0, int x1, int dz, int du) {
        // Only the right edge's column is set: values along the row come from the left edge and
        // the x gradients. The gradient of 1/w stays zero, which keeps w at 1.
        left.x = x0;
        left.y = 7;
        left.values.invW = 0x10000;
        left.values.z = 1000;
        left.values.v[0] = 0;
        left.gradients = &g;
        g.dx.z = dz;
        g.dx.v[0] = du;
        g.zLow = 0;
        g.zHigh = 0x3FFFFFFE;
        right.x = x1;
    }
    std::vector<SpanCall> Draw(int clipMinX = 0, int clipMaxX = 320) {
        RunSpan::calls.clear();
        swr::RasterizerSubdivAffine::DrawSubdividedSpan<RunSpan>(left, right, clipMinX, clipMaxX);
        return RunSpan::calls;
    }
};

TEST_F(SubdividedSpanTest, RunsOfTwentyFour) {
    struct Case {
        int length;
        std::vector<int> counts;
    };
    // A row is cut into runs of 24 pixels and a shorter last one, so 71 becomes 24, 24 and 23.
    // Each run must start at the exact value of its column rather than at the sum of rounded
    // steps.
    for (const Case& c :
         {Case{24, {24}}, Case{48, {24, 24}}, Case{25, {24, 1}}, Case{23, {23}}, Case{71, {24, 24, 23}}}) {
        SCOPED_TRACE(c.length);
        Row(10, 10 + c.length, 3, 100);
        const auto calls = Draw();
        ASSERT_EQ(calls.size(), c.counts.size());
        int column = 10;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].x, column);
            EXPECT_EQ(calls[i].y, 7);
            EXPECT_EQ(calls[i].count, c.counts[i]);
            EXPECT_EQ(calls[i].start.z, 1000 + 3 * (column - 10));
            EXPECT_EQ(calls[i].start.v[0], 100 * (column - 10));
            column += c.counts[i];
        }
    }
    Row(0, 25, 3, 100);
    EXPECT_EQ(Draw()[1].step.v[0], 100);  // a last run of 1: the difference itself
    Row(0, 23, 3, 100);
    // Steps of short runs use a rounded-down reciprocal: 65536 / 23 gives 2849, and 69 * 2849 =
    // 196581 shifted right by 16 is 2, not the exact 3.
    EXPECT_EQ(Draw()[0].step.z, static_cast<int>((std::int64_t{69} * 2849) >> 16));
    Row(0, 3, 3, 0);
    // A difference of 9 times 21845 is 196605, just under 3 * 65536, so the shift gives 2. The
    // negative case below rounds towards minus infinity and keeps -3.
    EXPECT_EQ(Draw()[0].step.z, 2);
    Row(0, 3, -3, 0);
    EXPECT_EQ(Draw()[0].step.z, -3);
}

TEST_F(SubdividedSpanTest, ClippedColumns) {
    // Five columns are cut on the left, so the start values advance by five pixels: 1000 + 5 * 3 =
    // 1015 and 5 * 100 = 500. Runs are counted from the clipped start, leaving 24 + 6 for columns
    // 0 to 29.
    Row(-5, 40, 3, 100);
    auto calls = Draw(0, 30);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].x, 0);
    EXPECT_EQ(calls[0].start.z, 1015);
    EXPECT_EQ(calls[0].start.v[0], 500);
    EXPECT_EQ(calls[1].x, 24);
    EXPECT_EQ(calls[1].count, 6);
    // In turn: zero width, right edge before left, wholly left of the clip minimum, and starting
    // on the exclusive maximum.
    for (auto [x0, x1, minX, maxX] : {std::array{5, 5, 0, 320}, std::array{9, 5, 0, 320},
                                      std::array{0, 10, 12, 320}, std::array{320, 330, 0, 320}}) {
        Row(x0, x1, 3, 100);
        EXPECT_TRUE(Draw(minX, maxX).empty());
    }
}

TEST_F(SubdividedSpanTest, SmallOneOverWResolvesWithMinusOne) {
    Row(0, 2, 0, 0);
    // Set after Row, which would put 1/w back to 0x10000. The reciprocal of 3 is too large for 32
    // bits and becomes -1, so 1048576, which is 16.0, comes out as -16.
    left.values.invW = 3;
    left.values.v[0] = 1048576;
    EXPECT_EQ(Draw()[0].start.v[0], -16);
    left.values.v[0] = -1048576;
    EXPECT_EQ(Draw()[0].start.v[0], 16);
}

}  // namespace
