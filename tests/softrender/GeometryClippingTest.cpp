// Clipping of triangles, lines and points at the view volume.
#include <gtest/gtest.h>

#include "PipelineTestSupport.h"

namespace {

constexpr std::int32_t kHalf = 0x8000;

TEST(GeometryClipping, BatchInsideTheVolumeIsLeftAlone) {
    StageFixture f({Clip(-1, -1, -1), Clip(1, 1, 1), Clip(0.5, -0.5, 0)});
    f.Fill(GeometryStage::kTriangles, {0, 1, 2});
    f.stage->ClipTriangles();
    EXPECT_EQ(f.Batch(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.stage->clipVertexCount, 3);
}

TEST(GeometryClipping, TriangleWithOneVertexBeyondBecomesAQuadrilateral) {
    ClipVertex beyond = Clip(2, 0, 0);
    beyond.v[0] = Fx(4);  // a varying is cut at the same parameter
    StageFixture f({Clip(0, 0, 0), beyond, Clip(0, 0.5, 0)});
    f.Fill(GeometryStage::kTriangles, {0, 1, 2});
    f.stage->ClipTriangles();
    // Q = vertex 0, new 3 on the edge to 1, new 4 on the edge from 1 to 2, vertex 2.
    EXPECT_EQ(f.Batch(), (std::vector<int>{0, 3, 4, 0, 4, 2}));
    ASSERT_EQ(f.stage->clipVertexCount, 5);  // the appended triangle was not clipped again
    const ClipPosition& n3 = f.stage->clipPositions[3];
    const ClipPosition& n4 = f.stage->clipPositions[4];
    EXPECT_EQ(n3.x, Fx(1));
    EXPECT_EQ(n3.y, 0);
    EXPECT_EQ(f.stage->clipVertices[3].v[0], Fx(2));
    EXPECT_EQ(n4.x, Fx(1));
    EXPECT_EQ(n4.y, Fx(0.25));
    EXPECT_EQ(n4.w, Fx(1));
}

TEST(GeometryClipping, SharedEdgeIsCutAtOnePointFromEitherSide) {
    // Triangle 0,1,2 runs along the edge from inside to outside, 1,0,3 the
    // other way; both cut x = 0 .. 2.0 at t = 0.5.
    StageFixture f({Clip(0, 0, 0), Clip(2, 0, 0), Clip(0, 0.5, 0), Clip(0, -0.5, 0)});
    f.Fill(GeometryStage::kTriangles, {0, 1, 2, 1, 0, 3});
    f.stage->ClipTriangles();
    int onEdge = 0;
    for (int k = 4; k < f.stage->clipVertexCount; ++k) {
        const ClipPosition& v = f.stage->clipPositions[k];
        if (v.y == 0) {
            EXPECT_EQ(v.x, Fx(1)) << k;
            ++onEdge;
        }
    }
    EXPECT_EQ(onEdge, 2);
}

TEST(GeometryClipping, TrianglesOutsideAreRemovedAndInsideOnesRunThrough) {
    StageFixture f({Clip(1.5, 0, 0), Clip(3, 0, 0), Clip(2, 1, 0),    // beyond x = w
                    Clip(0, 0, 0), Clip(0.5, 0, 0), Clip(0, 0.5, 0),  // inside
                    Clip(1, 0, 0)});                                  // on x = w
    f.Fill(GeometryStage::kTriangles, {0, 1, 2, 3, 4, 5, 3, 6, 5});
    f.stage->ClipTriangles();
    const std::vector<int> batch = f.Batch();
    EXPECT_EQ(std::vector<int>(batch.begin(), batch.begin() + 6), (std::vector<int>{-1, -1, -1, 3, 4, 5}));
    // The triangle touching the plane is run through it: its vertex on the
    // plane comes out twice more, as new vertices on or next to it.
    EXPECT_EQ(batch[6], 3);
    EXPECT_GT(batch.size(), 9u);
    for (std::size_t i = 6; i < batch.size(); ++i) {
        const ClipPosition& v = f.stage->clipPositions[batch[i]];
        EXPECT_LE(v.x, v.w) << i;
    }
}

TEST(GeometryClipping, PolygonGrowingOnEveryPlaneKeepsAllItsVertices) {
    // Corners of the volume lie on three planes each; the polygon grows by
    // two vertices on several planes, to more than twelve vertices.
    StageFixture f({Clip(1, 1, 1), Clip(-1, -1, -1), Clip(1, -1, 0.5), Clip(2, 2, 2), Clip(-2, -2, -2)});
    f.Fill(GeometryStage::kTriangles, {0, 1, 2});
    f.stage->ClipTriangles();
    const std::vector<int> batch = f.Batch();
    ASSERT_GE(batch.size(), 3u);
    ASSERT_NE(batch[0], -1);
    EXPECT_GT(batch.size() / 3 + 2, 12u) << "polygon of " << batch.size() / 3 + 2 << " vertices";
    for (int i : batch) {
        ASSERT_GE(i, 0);
        ASSERT_LT(i, f.stage->clipVertexCount);
        const ClipPosition& v = f.stage->clipPositions[i];
        EXPECT_LE(std::abs(v.x), v.w);
        EXPECT_LE(std::abs(v.y), v.w);
        EXPECT_LE(std::abs(v.z), v.w);
    }
}

TEST(GeometryClipping, FullBatchOfHexagonsFillsThePoolExactly) {
    // 32 triangles of 96 pool entries of their own, each crossing all six
    // planes twice: 12 new vertices each, 480 pool entries in all.
    std::vector<ClipVertex> vertices;
    std::vector<int> batch;
    for (int t = 0; t < 32; ++t) {
        for (const ClipVertex& v : {Clip(4, -2, -2), Clip(-2, 4, -2), Clip(-2, -2, 4)}) {
            batch.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(v);
        }
    }
    StageFixture f(vertices);
    f.Fill(GeometryStage::kTriangles, batch);
    f.stage->ClipTriangles();
    EXPECT_EQ(f.stage->clipVertexCount, GeometryStage::kPoolSize);
    EXPECT_EQ(f.stage->clipVertexCount, 480);
    for (int i = 0; i < 96; i += 3) EXPECT_NE(f.stage->indices[i], -1) << "triangle " << i / 3;

    StageFixture drawn(vertices);
    drawn.Fill(GeometryStage::kTriangles, batch);
    drawn.stage->FlushTriangles();
    EXPECT_EQ(drawn.recorder.drawn.size(), 32u * 4);  // hexagons, four triangles each
}

TEST(GeometryClipping, FullBatchOfGrowingPolygonsFitsTheBatch) {
    // 32 copies of the corner triangle above: their fans need 96 + 32 * 36
    // batch entries, far more than the 480 of a batch without clipping.
    std::vector<int> batch;
    for (int t = 0; t < 32; ++t) batch.insert(batch.end(), {0, 1, 2});
    StageFixture f({Clip(1, 1, 1), Clip(-1, -1, -1), Clip(1, -1, 0.5), Clip(2, 2, 2), Clip(-2, -2, -2)});
    f.Fill(GeometryStage::kTriangles, batch);
    f.stage->FlushTriangles();
    EXPECT_EQ(f.recorder.drawn.size(), 32u * 13);  // polygons of 15 vertices
}

TEST(GeometryClipping, Lines) {
    struct Case {
        const char* name;
        ClipVertex a, b;
        bool kept;
        bool newA, newB;
        double ax, bx;  // x of the ends drawn
    };
    const Case cases[] = {
        {"both beyond x = w", Clip(2, 0, 0), Clip(3, 0.5, 0), false, false, false, 0, 0},
        {"one end beyond", Clip(0, 0, 0), Clip(2, 0, 0), true, false, true, 0, 1},
        {"one beyond each side", Clip(-3, 0, 0), Clip(3, 0, 0), true, true, true, -1, 1},
        {"past a corner", Clip(0.5, 1.75, 0), Clip(1.75, 0.5, 0), false, false, false, 0, 0},
        {"inside", Clip(0, 0, 0), Clip(0.5, 0, 0), true, false, false, 0, 0.5},
    };
    for (const Case& c : cases) {
        // A third vertex beyond x = -w keeps that plane active for all.
        StageFixture f({c.a, c.b, Clip(-5, 0, 0)});
        f.Fill(GeometryStage::kLines, {0, 1});
        f.stage->ClipLines();
        const std::vector<int> batch = f.Batch();
        if (!c.kept) {
            EXPECT_EQ(batch, (std::vector<int>{-1, -1})) << c.name;
            continue;
        }
        EXPECT_EQ(batch[0] >= 3, c.newA) << c.name;
        EXPECT_EQ(batch[1] >= 3, c.newB) << c.name;
        // 8.24 parameters: within a few raw units of the exact cut.
        EXPECT_NEAR(f.stage->clipPositions[batch[0]].x, Fx(c.ax), 8) << c.name;
        EXPECT_NEAR(f.stage->clipPositions[batch[1]].x, Fx(c.bx), 8) << c.name;
    }
}

TEST(GeometryClipping, DistancesPastThirtyTwoBits) {
    // w - x and w + x of Fixed16 values reach 2^32: a vertex inside a plane
    // must not look outside it, nor the reverse.
    struct Case {
        const char* name;
        ClipVertex a, b;
        double ends[2][3];  // x, y, z of the ends drawn
    };
    const Case cases[] = {
        {"x across both sides",
         Clip(-30000, 0, 0, 20000),
         Clip(30000, 0, 0, 20000),
         {{-20000, 0, 0}, {20000, 0, 0}}},
        {"y on both planes, inside",
         Clip(0, 20000, 0, 20000),
         Clip(0, -20000, 0, 20000),
         {{0, 20000, 0}, {0, -20000, 0}}},
        {"z through both planes",
         Clip(0, 0, 30000, 20000),
         Clip(100, 0, -30000, 20000),
         {{100.0 / 6, 0, 20000}, {500.0 / 6, 0, -20000}}},
    };
    for (const Case& c : cases) {
        StageFixture f({c.a, c.b});
        f.Fill(GeometryStage::kLines, {0, 1});
        f.stage->ClipLines();
        const std::vector<int> batch = f.Batch();
        if (batch[0] == -1) {
            ADD_FAILURE() << c.name << ": removed";
            continue;
        }
        for (int end = 0; end < 2; ++end) {
            const ClipPosition& v = f.stage->clipPositions[batch[end]];
            // 8.24 parameters on edges 2^32 raw units long: within 2^9.
            EXPECT_NEAR(v.x, Fx(c.ends[end][0]), 512) << c.name << " end " << end;
            EXPECT_NEAR(v.y, Fx(c.ends[end][1]), 512) << c.name << " end " << end;
            EXPECT_NEAR(v.z, Fx(c.ends[end][2]), 512) << c.name << " end " << end;
        }
    }

    // A ground triangle as the camera sees it: two corners far to the sides,
    // one behind the eye. It keeps its visible part, inside every plane
    // within the parameter's precision.
    StageFixture f({Clip(-26000, 1000, 20000, 20000), Clip(26000, 1000, 20000, 20000),
                    Clip(-26000, -1000, -20000, -20000)});
    f.Fill(GeometryStage::kTriangles, {0, 1, 2});
    f.stage->ClipTriangles();
    const std::vector<int> batch = f.Batch();
    ASSERT_NE(batch[0], -1);
    for (int i : batch) {
        const ClipPosition& v = f.stage->clipPositions[i];
        EXPECT_LE(std::abs(v.x), v.w + 512) << i;
        EXPECT_LE(std::abs(v.y), v.w + 512) << i;
        EXPECT_LE(std::abs(v.z), v.w + 512) << i;
    }
}

ClipPosition Wide(double x, double y, double z, double w) {
    auto raw = [](double v) { return static_cast<std::int64_t>(std::llround(v * 65536.0)); };
    return {raw(x), raw(y), raw(z), raw(w)};
}

TEST(GeometryClipping, PositionsPastThirtyTwoBits) {
    // A ground tile's triangle left of the view, as the vertex stage forms it:
    // its corners' x pass the 32-bit range, yet lie beyond x = -w.
    StageFixture tile({Clip(0, 0, 0), Clip(0, 0, 0), Clip(0, 0, 0)});
    tile.Fill(GeometryStage::kTriangles, {0, 1, 2});
    tile.stage->clipPositions[0] = Wide(-33774.689, -2.595, -1.948, 0.052);
    tile.stage->clipPositions[1] = Wide(-32475.662, 57.982, 996.954, 998.893);
    tile.stage->clipPositions[2] = Wide(-32475.662, -2.595, -1.948, 0.052);
    tile.stage->FlushTriangles();
    EXPECT_TRUE(tile.recorder.drawn.empty());

    // Lines through x = -w and x = w: the ends drawn lie on the planes,
    // within the 8.24 parameter's step along the line.
    struct Case {
        const char* name;
        ClipPosition a, b;
        double ends[2];  // x of the ends drawn, in units
    };
    const Case cases[] = {
        {"x past 32 bits on both sides",
         Wide(-40000, 0, 0, 20000),
         Wide(40000, 0, 0, 20000),
         {-20000, 20000}},
        {"distances past 2^38",
         Wide(-3 * 16777216.0, 0, 0, 16777216),
         Wide(0, 0, 0, 16777216),
         {-16777216, 0}},
    };
    for (const Case& c : cases) {
        StageFixture f({Clip(0, 0, 0), Clip(0, 0, 0)});
        f.Fill(GeometryStage::kLines, {0, 1});
        f.stage->clipPositions[0] = c.a;
        f.stage->clipPositions[1] = c.b;
        f.stage->ClipLines();
        const std::vector<int> batch = f.Batch();
        ASSERT_NE(batch[0], -1) << c.name;
        const double step = static_cast<double>(c.b.x - c.a.x) / (1 << 23);
        for (int end = 0; end < 2; ++end) {
            const ClipPosition& p = f.stage->clipPositions[batch[end]];
            EXPECT_NEAR(static_cast<double>(p.x), c.ends[end] * 65536.0, step) << c.name << " end " << end;
            EXPECT_EQ(p.w, c.a.w) << c.name << " end " << end;
        }
    }
}

TEST(GeometryClipping, UnpairedLineIndexIsNeitherClippedNorDrawn) {
    StageFixture f({Clip(0, 0, 0), Clip(2, 0, 0), Clip(3, 0, 0)});
    f.Fill(GeometryStage::kLines, {0, 1, 2});
    f.stage->FlushLines();
    ASSERT_EQ(f.recorder.drawn.size(), 1u);
    EXPECT_EQ(f.recorder.drawn[0].vertices[1].x, 16 * 320);  // cut at x = w
}

TEST(GeometryClipping, NewVerticesStayOnTheirEdges) {
    // An edge from 5 raw units inside x = w to a vertex on it: t is 1.0, and
    // the new vertex is the vertex on the plane, not a point past it.
    ClipVertex near = Clip(1, -0.5, 0);
    near.x -= 5;
    StageFixture f({near, Clip(1, 0.5, 0), Clip(0, 0, 0), Clip(2, 0, 0)});
    f.Fill(GeometryStage::kTriangles, {0, 1, 2});
    f.stage->ClipTriangles();
    for (int i : f.Batch()) {
        ASSERT_GE(i, 0);
        const ClipPosition& v = f.stage->clipPositions[i];
        EXPECT_LE(v.x, v.w) << i;
        EXPECT_GE(v.y, Fx(-0.5)) << i;
        EXPECT_LE(v.y, Fx(0.5)) << i;
    }
}

TEST(GeometryClipping, Points) {
    StageFixture f({Clip(0, 0, 0), Clip(0, 0, 1.5), Clip(1, -1, 1), Clip(0, -2, 0)});
    f.Fill(GeometryStage::kPoints, {0, 1, 2, 3});
    f.stage->ClipPoints();
    EXPECT_EQ(f.Batch(), (std::vector<int>{0, -1, 2, -1}));

    StageFixture inside({Clip(0, 0, 0), Clip(1, 1, 1)});
    inside.Fill(GeometryStage::kPoints, {0, 1, 1});
    inside.stage->ClipPoints();
    EXPECT_EQ(inside.Batch(), (std::vector<int>{0, 1, 1}));
}

TEST(GeometryClipping, HalfWayParameterOnAnEdge) {
    // Checked through a line: one end at x = 0, the other at 2.0, w = 1.0.
    StageFixture f({Clip(2, 0, 0), Clip(0, 0, 0)});
    f.Fill(GeometryStage::kLines, {0, 1});
    f.stage->ClipLines();
    ASSERT_EQ(f.stage->clipVertexCount, 3);
    EXPECT_EQ(f.stage->clipPositions[2].x, 2 * kHalf);
}

}  // namespace
