// Batching, projection and culling of the geometry stage, seen through a
// recording rasterizer.
#include <gtest/gtest.h>

#include "PipelineTestSupport.h"

namespace {

// Each threshold is 32 whole primitives: 96 indices make 32 triangles, 64 make 32 lines and 32
// make 32 points. A batch that flushes itself therefore never cuts a primitive in two.
TEST(GeometryStage, BatchesFlushAtTheThresholdOfTheirMode) {
    struct Case {
        GeometryStage::Mode mode;
        int threshold;
    };
    for (const Case c : {Case{GeometryStage::kTriangles, 96}, Case{GeometryStage::kLines, 64},
                         Case{GeometryStage::kPoints, 32}}) {
        StageFixture f({Clip(0, 0, 0)});
        f.Fill(c.mode, {});
        // The count starts at 1, so this makes one call fewer than the threshold. For triangles,
        // 95 calls report 0 and the 96th, made below, reports that it flushed.
        for (int i = 1; i < c.threshold; ++i) ASSERT_EQ(f.stage->AddIndex(0), 0) << c.mode << " index " << i;
        EXPECT_EQ(f.stage->AddIndex(0), 1) << c.mode;
        EXPECT_EQ(f.stage->indexCount, 0u);
        // The pool is empty again: the next entry is the first.
        EXPECT_EQ(f.stage->AllocClipVertex(), &f.stage->clipVertices[0]);
    }
}

// The defaults matter because a stage can be used before anyone configures it. Cull mode 2 is
// already active, and the null function pointers mean that no vertices can be processed yet.
TEST(GeometryStage, ConstructedState) {
    RecordingRasterizer recorder;
    auto stage = std::make_unique<GeometryStage>(&recorder);
    EXPECT_EQ(stage->rasterizer, &recorder);
    EXPECT_EQ(stage->cullMode, 2);
    EXPECT_EQ(stage->processVertices, nullptr);
    EXPECT_EQ(stage->varyingCountFunction, nullptr);
    EXPECT_EQ(stage->clipVertexCount, 0);
    EXPECT_EQ(stage->indexCount, 0u);
    // Centre and half-range are equal, so the default depth range runs from 0 to 0x3FFFFFFE, their
    // difference and their sum.
    EXPECT_EQ(stage->depthCentre, 0x1FFFFFFF);
    EXPECT_EQ(stage->depthHalfRange, 0x1FFFFFFF);
    EXPECT_EQ(stage->viewportHalfWidth, 0);
    // Without a vertex-processing function a draw only sets the mode.
    const int indices[3] = {0, 1, 2};
    stage->DrawLines(3, indices);
    EXPECT_EQ(stage->mode, GeometryStage::kLines);
    EXPECT_TRUE(recorder.drawn.empty());
}

TEST(GeometryStage, ViewportAndDepthRange) {
    RecordingRasterizer recorder;
    auto stage = std::make_unique<GeometryStage>(&recorder);
    // Half of 5 is 2 and half of 7 is 3. The centre is the corner plus the halved size, 10 + 2 =
    // 12 and 20 + 3 = 23, kept in 16.16 fixed point while the half sizes stay whole pixels.
    stage->SetViewport(10, 20, 5, 7);  // odd sizes halve towards zero
    EXPECT_EQ(stage->viewportHalfWidth, 2);
    EXPECT_EQ(stage->viewportHalfHeight, 3);
    EXPECT_EQ(stage->viewportCentreX, 12 << 16);
    EXPECT_EQ(stage->viewportCentreY, 23 << 16);
    // Both halves are rounded down: (100 + 301) / 2 gives 200 and (301 - 100) / 2 gives 100. The
    // far end then lands at 300, one unit short of the 301 passed in.
    stage->SetDepthRange(100, 301);
    EXPECT_EQ(stage->depthCentre, 200);
    EXPECT_EQ(stage->depthHalfRange, 100);
}

// Screen positions are in sixteenths of a pixel, so 2560, 1920 is the centre (160, 120) of a 320 x
// 240 viewport. Clip y points up and screen y down, which is why y = 1 lands in row 0. In the last
// case 1 / 2 = 0.5 gives x = 16 * (160 + 80) = 3840 and y = 16 * (120 - 60) = 960.
TEST(GeometryStage, PointsProjectToScreenAndDepth) {
    struct Case {
        ClipVertex clip;
        std::int32_t x, y, z;
    };
    const Case cases[] = {
        {Clip(0, 0, 0), 2560, 1920, 0x1FFFFFFF},
        {Clip(1, 1, 1), 5120, 0, 0x3FFFFFFE},
        {Clip(-1, -1, -1), 0, 3840, 0},
        {Clip(1, 1, 0, 2), 3840, 960, 0x1FFFFFFF},  // divided by w
    };
    for (const Case& c : cases) {
        StageFixture f({c.clip});
        const int index = 0;
        f.stage->DrawPoints(1, &index);
        ASSERT_EQ(f.recorder.drawn.size(), 1u);
        const ClipVertex& p = f.recorder.drawn[0].vertices[0];
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.z, c.z);
        EXPECT_EQ(p.w, c.clip.w);  // w is kept
    }
}

TEST(GeometryStage, WPastTheFixed16RangeIsHeldAtItsLargestValue) {
    // A point 40000 units deep, inside a far plane set past the range: it
    // projects from its whole position, and the drawers get a positive w.
    StageFixture f({Clip(0, 0, 0)});
    f.Fill(GeometryStage::kPoints, {0});
    // 40000 << 16 does not fit in 32 bits, hence the 64-bit position. The quotients must come from
    // the unclamped w: 20000 / 40000 = 0.5 moves x by 80 pixels, and -10000 / 40000 = -0.25 moves
    // y down by 30. Dividing by a w already held near 32768 would move x by about 98 pixels
    // instead.
    f.stage->clipPositions[0] = {20000LL << 16, -(10000LL << 16), 40000LL << 16, 40000LL << 16};
    f.stage->FlushPoints();
    ASSERT_EQ(f.recorder.drawn.size(), 1u);
    const ClipVertex& p = f.recorder.drawn[0].vertices[0];
    EXPECT_EQ(p.x, 16 * (160 + 80));
    EXPECT_EQ(p.y, 16 * (120 + 30));
    EXPECT_EQ(p.z, 0x3FFFFFFE);
    EXPECT_EQ(p.w, INT32_MAX);
}

TEST(GeometryStage, TinyWTakesMinusOneAsItsReciprocal) {
    // w = 2 raw units: the normalized coordinates come out 0 or -1.
    ClipVertex v{};
    v.x = 1;
    v.y = -1;
    v.w = 2;
    StageFixture f({v});
    const int index = 0;
    f.stage->DrawPoints(1, &index);
    ASSERT_EQ(f.recorder.drawn.size(), 1u);
    // One raw unit of a normalized coordinate is 1 / 65536 of the 160-pixel half width, far below
    // a sixteenth of a pixel. Rounding down can still cost one unit, so the test allows a
    // difference of 1.
    EXPECT_NEAR(f.recorder.drawn[0].vertices[0].x, 2560, 1);
    EXPECT_NEAR(f.recorder.drawn[0].vertices[0].y, 1920, 1);
}

// Mode 0 draws both windings, mode 1 drops counter-clockwise triangles and mode 2 drops clockwise
// ones. A clockwise triangle that survives has its first and last vertices swapped, so {2, 1, 0}
// is passed on as {0, 1, 2}. Zero area is treated as clockwise: mode 2 drops it and the other
// modes swap it.
TEST(GeometryStage, CullingKeepsEveryDrawnTriangleCounterClockwise) {
    // Screen y grows downwards: (0,0), (0,-0.5), (0.5,0) in clip space run
    // counter-clockwise on the screen.
    const ClipVertex a = Clip(0, 0, 0), b = Clip(0, -0.5, 0), c = Clip(0.5, 0, 0);
    struct Case {
        int cull;
        std::vector<int> triangle;
        bool drawn;
        std::vector<int> order;  // pool entries as passed on
    };
    const Case cases[] = {
        {0, {0, 1, 2}, true, {0, 1, 2}}, {1, {0, 1, 2}, false, {}},       {2, {0, 1, 2}, true, {0, 1, 2}},
        {0, {2, 1, 0}, true, {0, 1, 2}}, {1, {2, 1, 0}, true, {0, 1, 2}}, {2, {2, 1, 0}, false, {}},
        {0, {0, 1, 3}, true, {3, 1, 0}}, {1, {0, 1, 3}, true, {3, 1, 0}}, {2, {0, 1, 3}, false, {}},
    };
    for (const Case& k : cases) {
        // Entry 3 repeats vertex 0: a degenerate triangle.
        StageFixture f({a, b, c, a});
        f.stage->SetCullMode(k.cull);
        f.Fill(GeometryStage::kTriangles, k.triangle);
        f.stage->FlushTriangles();
        ASSERT_EQ(f.recorder.drawn.size(), k.drawn ? 1u : 0u) << "cull " << k.cull;
        if (!k.drawn) continue;
        // The pool is read after the flush on purpose. Its entries then hold projected
        // coordinates, which can be compared directly with what the rasterizer received.
        const ClipVertex* pool = f.stage->clipVertices;
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(f.recorder.drawn[0].vertices[j].x, pool[k.order[j]].x)
                << "cull " << k.cull << " vertex " << j;
            EXPECT_EQ(f.recorder.drawn[0].vertices[j].y, pool[k.order[j]].y)
                << "cull " << k.cull << " vertex " << j;
        }
    }
}

TEST(GeometryStage, SharedVertexIsProjectedOnce) {
    StageFixture f({Clip(0, 0, 0), Clip(0.5, 0, 0), Clip(0.5, 0.5, 0), Clip(0, 0.5, 0)});
    // Two triangles of one square, sharing entries 0 and 2. Both run counter-clockwise, which
    // modes 0 and 2 keep.
    f.Fill(GeometryStage::kTriangles, {0, 1, 2, 0, 2, 3});
    f.stage->FlushTriangles();
    ASSERT_EQ(f.recorder.drawn.size(), 2u);
    // Both triangles see vertex 0 at the viewport centre.
    for (const RecordedPrimitive& t : f.recorder.drawn) {
        bool centre = false;
        for (const ClipVertex& v : t.vertices) centre |= v.x == 2560 && v.y == 1920;
        EXPECT_TRUE(centre);
    }
}

TEST(GeometryStage, EmptyAndUnpairedBatches) {
    StageFixture f({Clip(0, 0, 0), Clip(0.5, 0, 0), Clip(0, 0.5, 0)});
    // The fixture supplies vertices, but no index has been added, so flushing must draw nothing
    // and leave both counters at zero.
    f.stage->FlushTriangles();
    EXPECT_TRUE(f.recorder.drawn.empty());
    EXPECT_EQ(f.stage->clipVertexCount, 0);
    EXPECT_EQ(f.stage->indexCount, 0u);

    const int lines[3] = {0, 1, 2};  // the last index has no partner
    f.stage->DrawLines(3, lines);
    ASSERT_EQ(f.recorder.drawn.size(), 1u);
    EXPECT_EQ(f.recorder.drawn[0].kind, 2);
    EXPECT_EQ(f.recorder.drawn[0].vertices[0].x, 2560);
    EXPECT_EQ(f.recorder.drawn[0].vertices[1].x, 3840);
}

TEST(GeometryStage, PrimitivesReachTheRasterizerInBatchOrder) {
    StageFixture f({Clip(0, 0, 0), Clip(0.5, 0, 0), Clip(0, 0.5, 0), Clip(-0.5, 0, 0)});
    const int points[4] = {3, 1, 0, 2};
    f.stage->DrawPoints(4, points);
    ASSERT_EQ(f.recorder.drawn.size(), 4u);
    // Entry 3 at clip x -0.5 lands at 16 * (160 - 80) = 1280 and entry 1 at 3840. Sorting by index
    // or by position would break this sequence.
    const std::int32_t expected[4] = {1280, 3840, 2560, 2560};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.recorder.drawn[i].vertices[0].x, expected[i]) << i;
}

}  // namespace
