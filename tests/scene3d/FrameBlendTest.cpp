// The frames and weight of an animated draw, and the working list of corners.
#include "scene3d/FrameBlend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MeshTestSupport.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Vertex;

TEST(FrameBlend, FramesAndWeightOfTheDraw) {
    struct Case {
        std::int32_t a, b;
        float w;
        // When false, w blends the two given frames directly. When true, w is how far the
        // animation has gone from a to b, and the two frames around that point are chosen.
        bool positional;
        FrameBlend expected;
    };
    // The weight is the share of the first frame in the result. With 0, 10 and 0.375 the position
    // is 3.75, so frame 3 gets 0.25 and frame 4 the rest. Only the fraction of w counts, without
    // its sign, so 1.375 and -0.375 give the same. Running from 10 to 0, 0.25 stands at 7.5,
    // between frames 8 and 7.
    const Case cases[] = {
        {2, 5, 0, false, {5, 2, 0}},          // frame 2
        {2, 5, 1, false, {5, 2, 1}},          // frame 5
        {2, 5, 0.25f, false, {5, 2, 0.25f}},  // 0.25 x frame 5 + 0.75 x frame 2
        {0, 10, 0.375f, true, {3, 4, 0.25f}},  {0, 10, 1.375f, true, {3, 4, 0.25f}},
        {0, 10, -0.375f, true, {3, 4, 0.25f}}, {10, 0, 0.25f, true, {8, 7, 0.5f}},
        {10, 0, 0.5f, true, {6, 5, 0}},  // frame 5 unchanged
        {4, 4, 0.7f, true, {4, 4, 0}},         {0, 10, 0.95f, true, {9, 10, 0.5f}},
        {-3, 40, 0, false, {10, 0, 0}},  // clamped to frames 0 to 10
    };
    for (const Case& c : cases) {
        const FrameBlend got = ChooseFrames(11, c.a, c.b, c.w, c.positional);
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.w << " " << c.positional);
        EXPECT_EQ(got.a, c.expected.a);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_NEAR(got.weight, c.expected.weight, 1e-6);
    }
}

class WorkingList : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame f holds one triangle in the plane x = f, so a blended x shows the weights
        // directly. Only the first corner's u differs between frames, at 0.1 x f.
        for (int f = 0; f < 3; ++f) {
            AddFrame(part, {Vertex(f, 0, 0, 0x00FFFFFF, 0.1f * f, 0.2f), Vertex(f, 2, 0, 0x00FFFFFF, 1, 0),
                            Vertex(f, 0, 3, 0x00FFFFFF, 0, 1)});
        }
        part.ComputeNormals(true, false, true);
    }
    MeshObjectX part;
    const float noOffset[2] = {0, 0};
};

TEST_F(WorkingList, BlendsPositionsAndNormalsAndTakesTexturesFromTheFirstFrame) {
    FillWorkingList(part, {2, 0, 0.25f}, nullptr, noOffset);
    ASSERT_EQ(part.workTriangles.count, 3);
    EXPECT_FLOAT_EQ(part.workTriangles[0].position[0], 0.5f);  // 0.25 x 2 + 0.75 x 0
    EXPECT_FLOAT_EQ(part.workTriangles[2].position[2], 3);
    // A blended u would be 0.05 here, as frame 0 has 0 at this corner.
    EXPECT_FLOAT_EQ(part.workTriangles[0].u, 0.2f);  // frame 2's
}

TEST_F(WorkingList, TheOffsetShiftsEveryDrawAndDoesNotAccumulate) {
    const float offset[2] = {0.5f, 0};
    for (const FrameBlend blend : {FrameBlend{1, 1, 0}, FrameBlend{2, 1, 0.5f}}) {
        // Corner 1 has u = 1 in each frame, so an offset added to the previous draw's result would
        // give 2 the second time.
        for (int draw = 0; draw < 2; ++draw) {
            FillWorkingList(part, blend, nullptr, offset);
            EXPECT_FLOAT_EQ(part.workTriangles[1].u, 1.5f) << blend.weight;
            EXPECT_FLOAT_EQ(part.workTriangles[1].v, 0) << blend.weight;
        }
    }
}

TEST_F(WorkingList, NormalMapLightIsTheLightDirectionOnTheTangentFrame) {
    // The triangle lies in the x = 1 plane of frame 1; a light far along +x.
    const PartLight light{1, {1001, 0, 0}, 0};
    FillWorkingList(part, {1, 1, 0}, &light, noOffset);
    const MeshVertex& corner = part.workTriangles[0];
    const float* n = corner.normal;
    // Each component maps a cosine from -1..1 to 0..1. The light is 1000 units straight along x
    // from this corner, so the cosine with the normal is 1 or -1 and the component ends at 1 or 0.
    EXPECT_NEAR(corner.tangentLight[2], 0.5f + 0.5f * n[0], 1e-5);
    EXPECT_NEAR(std::fabs(corner.tangentLight[2] - 0.5f), 0.5f, 1e-5);
    EXPECT_NEAR(corner.tangentLight[0], 0.5f + 0.5f * corner.tangent[0], 1e-5);
}

TEST_F(WorkingList, CelShadingAddressesTheRowAndClampsTheColumn) {
    part.frames[0].triangles[1].paletteIndex = 3;
    // The light vector equals corner 0's own position, which leaves no direction between them; a
    // NaN from that would fail both range checks below.
    const PartLight light{2, {0, 0, 0}, 0.25f};
    FillWorkingList(part, {0, 0, 0}, &light, noOffset);
    // Row 3 is addressed at its middle: 3.5 rows of height 0.25 give 0.875.
    EXPECT_FLOAT_EQ(part.workTriangles[1].binormal[1], 3.5f * 0.25f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(part.workTriangles[k].binormal[0], 0.05f);
        EXPECT_LE(part.workTriangles[k].binormal[0], 0.95f);
    }
}

}  // namespace
