// The mesh records' growth, copies and clearing.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "scene3d/MeshObject.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Vertex;

// Checks how the arrays behind a mesh grow, copy and empty. Each test fills frames or parts, notes
// a pointer or a value, runs one operation and compares. Count, the records in use, is kept apart
// from capacity, the records held in memory: clearing can drop the first and keep the second. The
// last test pins how a packed colour becomes rgb.
TEST(MeshModel, FrameArrayGrowsByTheRule) {
    struct Case {
        std::int32_t request;
        std::int32_t capacity;
    };
    // Each request starts from an empty array. 10 and 512 give 512; above that the capacity is the
    // next multiple of 128 strictly greater than the request, so 513 gives 640, but 640 gives 768.
    for (const Case c : {Case{10, 512}, Case{512, 512}, Case{513, 640}, Case{640, 768}}) {
        GrowArray<MeshFrame> frames;
        ReserveMeshFrames(frames, c.request);
        EXPECT_EQ(frames.capacity, c.capacity) << c.request;
        EXPECT_EQ(frames.count, 0);
    }
    GrowArray<MeshFrame> frames;
    ReserveMeshFrames(frames, 513);
    MeshFrame* block = frames.data;
    ReserveMeshFrames(frames, 639);  // one below the capacity
    EXPECT_EQ(frames.data, block);
    // A request equal to the capacity already grows the array, so a pointer such as block is good
    // only while requests stay below the capacity.
    ReserveMeshFrames(frames, 640);  // equal to it
    EXPECT_EQ(frames.capacity, 768);
}

TEST(MeshModel, FrameCopyTakesTheArraysAndLeavesTheSphere) {
    MeshFrame source;
    source.vertices.Append(Vertex(1, 2, 3));
    source.triangles.Append(Vertex(4, 5, 6));
    source.radius = 9;
    MeshFrame target;
    target.radius = 2;
    target.centre[1] = 7;
    target.vertices.Append(Vertex(0, 0, 0));
    target.vertices.Append(Vertex(0, 0, 0));
    target.CopyFrom(source);
    ASSERT_EQ(target.vertices.count, 1);
    ASSERT_EQ(target.triangles.count, 1);
    EXPECT_EQ(target.vertices[0].position[2], 3);
    EXPECT_EQ(target.triangles[0].position[0], 4);
    EXPECT_EQ(target.radius, 2);
    EXPECT_EQ(target.centre[1], 7);
}

TEST(MeshModel, ClearingWithoutReleaseKeepsTheFramesForReuse) {
    MeshObjectX mesh;
    for (int f = 0; f < 3; ++f) AddFrame(mesh, {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0)});
    mesh.BuildPalette();
    mesh.BuildTriangleLists();
    mesh.hasNormals = mesh.hasTangents = 1;
    MeshFrame* block = mesh.frames.data;
    MeshVertex* stream = mesh.frames[2].vertices.data;

    mesh.Clear(false);
    EXPECT_EQ(mesh.frames.count, 0);
    EXPECT_EQ(mesh.hasNormals, 0);
    EXPECT_EQ(mesh.hasTangents, 0);
    EXPECT_EQ(mesh.palette.count, 0);
    EXPECT_EQ(mesh.workTriangles.count, 0);
    // Reads past count on purpose: the record still exists inside the capacity, emptied but with
    // its stream's memory kept.
    EXPECT_EQ(mesh.frames[2].vertices.count, 0);
    EXPECT_EQ(mesh.frames[2].triangles.count, 0);
    ReserveMeshFrames(mesh.frames, 3);
    EXPECT_EQ(mesh.frames.data, block);
    EXPECT_EQ(mesh.frames[2].vertices.data, stream);

    mesh.Clear(true);
    EXPECT_EQ(mesh.frames.capacity, 0);
    EXPECT_EQ(mesh.palette.capacity, 0);
    EXPECT_EQ(mesh.workTriangles.capacity, 0);
}

TEST(MeshModel, PartTableGrowthKeepsEveryPart) {
    GrowArray<MeshObjectX> parts;
    ResizeObjectParts(parts, 2);
    parts.count = 2;
    AddFrame(parts[1], {Vertex(1, 2, 3, 0x000000FF)});
    parts[1].BuildPalette();
    parts[1].textureA = 4;
    parts[1].hasNormals = 1;
    ResizeObjectParts(parts, 600);
    EXPECT_EQ(parts.capacity, 640);
    ASSERT_EQ(parts[1].frames.count, 1);
    EXPECT_EQ(parts[1].frames[0].vertices[0].position[1], 2);
    EXPECT_EQ(parts[1].palette[0], 0x000000FFu);
    EXPECT_EQ(parts[1].textureA, 4);
    EXPECT_EQ(parts[1].hasNormals, 1);
    EXPECT_EQ(parts[0].frames.count, 0);

    MeshObjectX copy;
    copy = parts[1];
    // Releasing the source shows that the copy has frames of its own and does not depend on
    // parts[1].
    parts[1].Clear(true);
    ASSERT_EQ(copy.frames.count, 1);
    EXPECT_EQ(copy.frames[0].vertices[0].position[2], 3);
    EXPECT_EQ(copy.textureA, 4);
}

TEST(MeshModel, ReservedValuesAreWhite) {
    struct Case {
        std::uint32_t colour;
        float red, green, blue;
    };
    // Red is the lowest byte: 0x00FF8000 gives 0, 128/255 and 1. The reserved values 0xFFFFFFFD
    // and 0xFFFFFFFC come out white instead of 253/255 or 252/255 red, while 0xFFFFFFFB is split
    // like a colour.
    for (const Case c : {Case{0x00FF8000, 0, 128 / 255.0f, 1}, Case{0xFFFFFFFD, 1, 1, 1},
                         Case{0xFFFFFFFC, 1, 1, 1}, Case{0xFFFFFFFB, 251 / 255.0f, 1, 1}}) {
        const MeshVertex v = Vertex(0, 0, 0, c.colour);
        EXPECT_FLOAT_EQ(v.rgb[0], c.red) << std::hex << c.colour;
        EXPECT_FLOAT_EQ(v.rgb[1], c.green) << std::hex << c.colour;
        EXPECT_FLOAT_EQ(v.rgb[2], c.blue) << std::hex << c.colour;
    }
}

}  // namespace
