// The 3D command layer on the handheld display device: the argument
// conversions, the object-table commands, the entity commands and the
// queries, driven through the commands as a program calls them.
#include "scene3d/commands/Commands3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../handheld/DeviceFixture.h"
#include "MeshTestSupport.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/commands/Commands3DArguments.h"

namespace {

class Commands3D : public qvxtest::OpenDevice {
protected:
    // Slot n as parts of separate triangles, each given by its triangle count
    // in frame 0 and, when frames > 1, the same again in further frames.
    void FillSlot(int n, const std::vector<int>& triangles, int frames = 1) {
        // Writes the slot directly, which gives exact control over the number of parts and frames.
        ObjectSlot& slot = scene->objects[n];
        ResizeObjectParts(slot.parts, static_cast<std::int32_t>(triangles.size()));
        slot.parts.count = static_cast<std::int32_t>(triangles.size());
        slot.loaded = 1;
        for (std::size_t p = 0; p < triangles.size(); ++p) {
            MeshObjectX& part = slot.parts[static_cast<std::int32_t>(p)];
            for (int f = 0; f < frames; ++f) {
                // The reference is taken after the reserve, and anew for each frame, because
                // growing the array may move the frames.
                ReserveMeshFrames(part.frames, part.frames.count + 1);
                MeshFrame& frame = part.frames[part.frames.count++];
                frame.vertices.Append(qvxtest::Marker(MeshStartList));
                for (int t = 0; t < triangles[p]; ++t) {
                    // Corner x names the part, y the triangle, z the frame.
                    const float x = static_cast<float>(p), y = static_cast<float>(t), z = static_cast<float>(f);
                    // Only the first corner gets the texture coordinates 0.25 and 0.5; the
                    // triangle query is later checked against them.
                    frame.vertices.Append(qvxtest::Vertex(x, y, z, 0x123456, 0.25f, 0.5f));
                    frame.vertices.Append(qvxtest::Vertex(x + 1, y, z, 0x123456));
                    frame.vertices.Append(qvxtest::Vertex(x, y + 1, z, 0x123456));
                }
            }
            // Both calls work on the finished vertices, so they follow the loop over the frames.
            part.BuildTriangleLists();
            part.ComputeBoundingSpheres();
        }
    }
};

TEST(Commands3DArguments, ColoursAndIntegers) {
    // 0xFFFFFF00 and its negative twin, both exact in a handheld's float.
    EXPECT_EQ(ColourArgument(4294967040.0), -256);
    EXPECT_EQ(ColourArgument(-256), -256);
    // Negative values pass through as they are, while values above the signed range wrap:
    // 4294967040 - 4294967296 = -256.
    EXPECT_EQ(ColourArgument(-1), -1);
    EXPECT_EQ(ColourArgument(0x00FF8040), 0x00FF8040);
    EXPECT_EQ(ColourArgument(NAN), 0);
    // Fractions are cut toward zero, and a number too large for 32 bits stops at the largest
    // integer instead of wrapping.
    EXPECT_EQ(IntegerArgument(-3.7f), -3);
    EXPECT_EQ(IntegerArgument(1e30f), INT32_MAX);
}

TEST_F(Commands3D, ModeConversions) {
    struct Case {
        RtNumber given;
        int stored;
    };
    // The stored mode is the remainder of the truncated number by 3, with the sign of the number:
    // 5 gives 2, -4 gives -1, 2.9 gives 2 and 3 gives 0. It is not a clamp, which would turn 3
    // into 2.
    for (const Case c : {Case{5, 2}, Case{-4, -1}, Case{2.9f, 2}, Case{3, 0}}) {
        SetMeshBuildMode(c.given);
        EXPECT_EQ(scene->meshBuildMode, c.stored) << c.given;
    }
    // Only the sign counts, and the fraction is not cut first, so 0.2 gives 1 rather than 0. NaN
    // is neither above nor equal to 0 and ends up as -1.
    for (const Case c : {Case{0.2f, 1}, Case{-0.1f, -1}, Case{0, 0}, Case{NAN, -1}, Case{7, 1}}) {
        SetCullMode3D(c.given);
        EXPECT_EQ(scene->cullMode, c.stored) << c.given;
    }
    // A billboard culls counter-clockwise while it draws, then restores the command's mode.
    SetCullMode3D(1);
    DrawBillboard3D(40000, 0, 0, 0, 1);
    EXPECT_EQ(scene->cullMode, 1);
}

TEST_F(Commands3D, ShadingRampBytes) {
    struct Case {
        std::vector<RtNumber> numbers;
        std::vector<std::uint8_t> bytes;
    };
    // Each number is multiplied by 255, truncated and cut to its low byte: 0.5 gives 127, and 2.0
    // gives 510, which leaves 254.
    for (const Case& c : {Case{{0.5f, 1.0f}, {127, 255}}, Case{{2.0f}, {254}}, Case{{}, {}}}) {
        RtArray<RtNumber> array;
        array.FillFromList(static_cast<RtInteger>(c.numbers.size()), c.numbers.data());
        EXPECT_EQ(ShadingRampBytes(array), c.bytes);
        SetShadingRamp3D(array);  // an empty array ends nothing
    }
    // An array that has had no dimensions set must count as empty as well.
    RtArray<RtNumber> never;
    EXPECT_TRUE(ShadingRampBytes(never).empty());
}

TEST_F(Commands3D, FreeSlotsAndTriangleCounts) {
    // Fills slots 0 and 1 through the commands, leaving 2 as the lowest free one. Clearing slot 0
    // afterwards makes it the first free slot again.
    for (int n : {0, 1}) {
        ClearObject3D(n);
        for (int k = 0; k < 4; ++k) AddObjectVertex3D(k, k % 2, 0, 0, 0, 255);
        EndObject3D();
    }
    EXPECT_EQ(FindFreeObjectSlot(), 2);
    ClearObject3D(0);
    EXPECT_EQ(FindFreeObjectSlot(), 0);

    FillSlot(5, {4, 2});
    // The count adds up the parts, 4 + 2. Slot numbers are truncated, so 5.9 means 5, and a number
    // outside the table gives 0 triangles.
    EXPECT_EQ(CountObjectTriangles(5), 6);
    EXPECT_EQ(CountObjectTriangles(5.9f), 6);
    EXPECT_EQ(CountObjectTriangles(-1), 0);
    EXPECT_EQ(CountObjectTriangles(4096), 0);
}

TEST_F(Commands3D, GetObjectTriangleWalksThePartsOfTheFrame) {
    FillSlot(3, {4, 6}, 2);
    // One more part with only frame 0: frame 1 skips it.
    FillSlot(4, {4, 6}, 2);
    ObjectSlot& slot = scene->objects[4];
    ResizeObjectParts(slot.parts, 3);
    slot.parts.count = 3;
    // Starts from no frames, so the frame added below is the part's only one.
    slot.parts[2].frames.count = 0;
    ReserveMeshFrames(slot.parts[2].frames, 1);
    MeshFrame& only = slot.parts[2].frames[slot.parts[2].frames.count++];
    // These three vertices follow no marker, yet they still form a triangle; the value 9 sets it
    // apart from those of FillSlot.
    only.vertices.Append(qvxtest::Vertex(9, 9, 9));
    only.vertices.Append(qvxtest::Vertex(9, 9, 9));
    only.vertices.Append(qvxtest::Vertex(9, 9, 9));
    slot.parts[2].BuildTriangleLists();

    struct Case {
        RtNumber slot, frame, t;
        bool found;
        float part, triangle;
    };
    // Triangle numbers run on through the parts that have the frame. Number 5 in slot 3 passes the
    // 4 of part 0 and becomes triangle 1 of part 1. In slot 4, number 10 exists only in frame 0,
    // where the third part takes part.
    for (const Case c : {Case{3, 0, 5, true, 1, 1}, Case{3, 0, 10, false, 0, 0}, Case{3, 0, 3.7f, true, 0, 3},
                         Case{3, 1, 9, true, 1, 5}, Case{3, 2, 0, false, 0, 0}, Case{3, 0, -1, false, 0, 0},
                         Case{3, -1, 0, false, 0, 0}, Case{4, 1, 9, true, 1, 5}, Case{4, 1, 10, false, 0, 0},
                         Case{4, 0, 10, true, 9, 9}, Case{4096, 0, 0, false, 0, 0}}) {
        RtArray<RtNumber> array;
        GetObjectTriangle(c.slot, c.frame, c.t, array);
        ASSERT_EQ(array.sizes[0], 3);
        ASSERT_EQ(array.sizes[1], 9);
        // The first index runs fastest. Row i is a corner; columns 0 to 2 hold its position, 3 and
        // 4 the texture coordinates and 5 the colour.
        const auto at = [&](int i, int j) { return array.data[i + 3 * j]; };
        if (!c.found) {
            // A failed request still delivers the array at its full size, with all 27 numbers 0.
            for (int k = 0; k < 27; ++k) EXPECT_EQ(array.data[k], 0) << c.slot << " " << c.frame << " " << c.t;
            continue;
        }
        EXPECT_EQ(at(0, 0), c.part) << c.t;
        EXPECT_EQ(at(0, 1), c.triangle) << c.t;
        // The corners of the added triangle coincide, so the offsets and attributes below do not
        // apply to it.
        if (c.triangle != 9) {
            EXPECT_EQ(at(1, 0), c.part + 1) << c.t;
            EXPECT_EQ(at(0, 2), c.frame);
            EXPECT_EQ(at(0, 3), 0.25f);
            EXPECT_EQ(at(0, 4), 0.5f);
            EXPECT_EQ(at(0, 5), 0x123456);
        }
    }
}

TEST_F(Commands3D, EntityCommandsAndTheirLimits) {
    // One more than fits: the 17th rotation is dropped and the count stays at 16. The rotations
    // stay pending until the move below composes them and empties the list.
    for (int k = 0; k < 17; ++k) RotateEntity3D(10, 0, 0, 1);
    EXPECT_EQ(scene->entityStack[0].rotationCount, 16);
    EXPECT_EQ(scene->entityStack[0].composed, 0);
    MoveEntity3D(1, 2, 3);
    EXPECT_EQ(scene->entityStack[0].rotationCount, 0);

    RtArray<RtNumber> wrong;
    // Holds 16 numbers, but as 4 by 4; the command accepts only a single dimension of 16 and
    // leaves the matrix count alone.
    wrong.Dim(4, 4, 0, 0);
    MultiplyEntityMatrix3D(wrong);
    EXPECT_EQ(scene->entityStack[0].matrixCount, 0);
    RtArray<RtNumber> matrix;
    matrix.Dim(16, 0, 0, 0);
    // Indices 0, 5, 10 and 15 are the diagonal, so this is a scaling by 2.
    for (int k = 0; k < 16; ++k) matrix.data[k] = k % 5 == 0 ? 2 : 0;
    for (int k = 0; k < 17; ++k) MultiplyEntityMatrix3D(matrix);
    EXPECT_EQ(scene->entityStack[0].matrixCount, 16);

    // The stack ends at index 15; further pushes leave the index there.
    for (int k = 0; k < 20; ++k) PushEntity3D();
    EXPECT_EQ(scene->entityIndex, 15);
    scene->entityIndex = 3;
    PopEntity3D();
    EXPECT_EQ(scene->entityIndex, 2);
    scene->entityIndex = 0;
    // There is no entry below index 0, so this pop resets the entry itself and clears the position
    // left by the earlier move.
    PopEntity3D();
    EXPECT_EQ(scene->entityStack[0].position[0], 0);
    EXPECT_EQ(scene->entityStack[0].composed, 1);
}

// A small scene driven only through the commands draws on the software
// screen: a red quad in front of the camera, turned by the entity stack, and
// nothing once it is moved behind the camera.
TEST_F(Commands3D, ASceneDrawnThroughTheCommands) {
    // The four vertices form a strip of two triangles, and 255 sets only the low byte of the
    // colour, which is drawn as red.
    ClearObject3D(2);
    AddObjectVertex3D(-1, -1, 0, 0, 0, 255);
    AddObjectVertex3D(1, -1, 0, 0, 0, 255);
    AddObjectVertex3D(-1, 1, 0, 0, 0, 255);
    AddObjectVertex3D(1, 1, 0, 0, 0, 255);
    EndObject3D();
    ASSERT_EQ(CountObjectTriangles(2), 2);

    Begin3DCommand(1, 100, 60);
    SetCamera3D(0, 0, 5, 0, 0, 0);
    PushEntity3D();
    RotateEntity3D(30, 0, 0, 1);
    DrawObject3D(2, 0);
    PopEntity3D();
    End3D();
    const int lit = LitPixels();
    // The turn about the viewing axis leaves the quad centred, so the middle pixel must be lit.
    // The two limits rule out a mere sliver and a filled screen.
    EXPECT_GT(lit, 2000);
    EXPECT_LT(lit, 320 * 240 / 2);
    EXPECT_EQ(Pixel(160, 120), 0xF800);  // red in RGB565 at the centre

    // Without this the pixels of the first scene would still be counted below.
    TheScreen.Clear();
    Begin3DCommand(1, 100, 60);
    SetCamera3D(0, 0, 5, 0, 0, 0);
    // The camera stands at z = 5 and looks towards the origin, so z = 10 puts the quad behind it.
    MoveEntity3D(0, 0, 10);
    DrawObject3D(2, 0);
    End3D();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Commands3D, QueriesThroughTheCommands) {
    ClearObject3D(7);
    AddObjectVertex3D(-10, 0, -10, 0, 0, 255);
    AddObjectVertex3D(10, 0, -10, 0, 0, 255);
    AddObjectVertex3D(0, 0, 10, 0, 0, 255);
    EndObject3D();
    EXPECT_EQ(ObjectHitsSphere3D(7, 0, 1, 0, 0.5f, 0), 1);
    EXPECT_EQ(ObjectHitsSphere3D(7, 0, 1, 0, 1.5f, 0), 0);
    EXPECT_EQ(ObjectHitsSphere3D(9999, 0, 1, 0, 0.5f, 0), 0);
    // The command takes full edge lengths, so 2 means 1 to each side: centred at 0.9 the box dips
    // below the triangle's plane, at 1.1 it stays 0.1 above it.
    EXPECT_EQ(ObjectHitsBox3D(7, 0, 0, 0.9f, 0, 2, 2, 2), 1);
    EXPECT_EQ(ObjectHitsBox3D(7, 0, 0, 1.1f, 0, 2, 2, 2), 0);
    // The direction has length 2, yet the result is the distance 5 from the start to the plane.
    EXPECT_FLOAT_EQ(RayDistance3D(7, 0, 0, 5, 0, 0, -2, 0), 5);
    EXPECT_EQ(RayDistance3D(7, 0, 0, 5, 0, 1, 0, 0), 0);
    EXPECT_EQ(LastHitTriangle3D(), 0);
    // The queries use the current entity, so the triangle is now tested as if moved 10 along x.
    MoveEntity3D(10, 0, 0);
    EXPECT_EQ(ObjectHitsSphere3D(7, 0, 1, 10, 0.5f, 0), 1);
    EXPECT_EQ(ObjectHitsSphere3D(7, 0, 1, 0, 0.5f, 9.5f), 0);
    // Edge lengths of 2 put the box's face at x = 11. The sphere at 11.5 reaches 10.9 with radius
    // 0.6, but only 11.1 with 0.4.
    EXPECT_EQ(SphereHitsEntityBox3D(11.5f, 0, 0, 0.6f, 2, 2, 2), 1);
    EXPECT_EQ(SphereHitsEntityBox3D(11.5f, 0, 0, 0.4f, 2, 2, 2), 0);

    // The handhelds have no projection: the out arguments stay.
    RtNumber a = 1, b = 2, c = 3;
    WorldToScreen3D(0, 0, -5, a, b, c);
    ScreenToWorld3D(10, 10, 0.5f, a, b, c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // On this device loading a shader answers 0, for a valid number as well as for a negative one.
    EXPECT_EQ(LoadShader3D(0, "a.vert", "a.frag"), 0);
    EXPECT_EQ(LoadShader3D(-1, "a.vert", "a.frag"), 0);
}

}  // namespace
