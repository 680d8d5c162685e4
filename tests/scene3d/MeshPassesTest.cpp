// Bounding spheres, the palette, hasColours and the vertex normals.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MeshTestSupport.h"
#include "scene3d/MeshObject.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Marker;
using qvxtest::Vertex;

// Checks the passes that fill in a mesh from its vertex streams. BuildPalette gives each vertex a
// palette index, BuildTriangleLists turns strips, fans and lists into plain triangles,
// ComputeBoundingSpheres gives each frame a centre and a radius, and ComputeNormals writes normals
// and, on request, tangents to the vertices. A test that uses several of them calls them in that
// order. The expected values come from a few hand-placed vertices, except for the spheres of
// random points.
TEST(MeshPasses, BoundingSpheresHoldEveryVertex) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1000, 1000);
    MeshObjectX mesh;
    for (int f = 0; f < 4; ++f) {
        AddFrame(mesh, {Marker(f % 2 ? MeshStartStrip : MeshStartFan)});
        for (int k = 0; k < 200; ++k) {
            mesh.frames[f].vertices.Append(
                Vertex(coordinate(random), coordinate(random) * 0.01f, coordinate(random)));
        }
    }
    mesh.BuildPalette();
    mesh.BuildTriangleLists();
    mesh.ComputeBoundingSpheres();
    for (int f = 0; f < 4; ++f) {
        const MeshFrame& frame = mesh.frames[f];
        double farthest = 0;
        for (std::int32_t i = 0; i < frame.vertices.count; ++i) {
            if (i == 0) continue;  // the marker
            double squared = 0;
            for (int a = 0; a < 3; ++a) {
                const double d = double{frame.vertices[i].position[a]} - frame.centre[a];
                squared += d * d;
            }
            farthest = std::max(farthest, std::sqrt(squared));
        }
        // Together the two checks say that the sphere just touches its farthest vertex: the first
        // fails for a radius too small, the second for one too large. The 1e-6 is relative and
        // allows for rounding.
        EXPECT_LE(farthest, frame.radius * (1 + 1e-6)) << f;
        EXPECT_GE(farthest, frame.radius * (1 - 1e-6)) << f;
    }
}

TEST(MeshPasses, SpheresOfEmptyAndSingleTriangleFrames) {
    MeshObjectX mesh;
    AddFrame(mesh, {Vertex(1, 1, 1), Vertex(2, 2, 2)});
    AddFrame(mesh, {Vertex(0, 0, 0), Vertex(3, 0, 0), Vertex(0, 6, 0)});
    // Frame 0 has two vertices and so no triangle. Old values are put in its sphere to show that
    // the pass resets it rather than skipping the frame.
    mesh.frames[0].radius = 5;
    mesh.frames[0].centre[0] = 5;
    mesh.BuildTriangleLists();
    mesh.ComputeBoundingSpheres();
    EXPECT_EQ(mesh.frames[0].radius, 0);
    EXPECT_EQ(mesh.frames[0].centre[0], 0);
    EXPECT_FLOAT_EQ(mesh.frames[1].centre[0], 1);
    EXPECT_FLOAT_EQ(mesh.frames[1].centre[1], 2);
    // The centre (1, 2, 0) is the mean of the three corners. Their squared distances from it are
    // 5, 8 and 17, so (0, 6, 0) sets the radius.
    EXPECT_FLOAT_EQ(mesh.frames[1].radius, std::sqrt(17.0f));
}

TEST(MeshPasses, PaletteInOrderOfFirstUse) {
    MeshObjectX mesh;
    AddFrame(mesh, {Vertex(0, 0, 0, 0x000000FF), Vertex(0, 0, 0, 0x0000FF00), Vertex(0, 0, 0, 0x000000FF),
                    Marker(MeshStartFan)});
    AddFrame(mesh, {Vertex(0, 0, 0, 0x00FF0000)});
    mesh.BuildPalette();
    ASSERT_EQ(mesh.palette.count, 4);
    EXPECT_EQ(mesh.palette[0], 0x000000FFu);
    EXPECT_EQ(mesh.palette[1], 0x0000FF00u);
    EXPECT_EQ(mesh.palette[2], 0xFFFFFFFDu);
    EXPECT_EQ(mesh.palette[3], 0x00FF0000u);
    const int expected[] = {0, 1, 0, 2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.frames[0].vertices[k].paletteIndex, expected[k]);
    EXPECT_EQ(mesh.frames[1].vertices[0].paletteIndex, 3);
}

TEST(MeshPasses, HasColoursOnlyForARealColour) {
    struct Case {
        std::uint32_t colour;
        int hasColours;
    };
    // Plain white and a reserved value count as no colour. 0x01FFFFFF counts as one although its
    // low three bytes are white, so the top byte matters too.
    for (const Case c :
         {Case{0x00FFFFFF, 0}, Case{0xFFFFFFFC, 0}, Case{0x000000FF, 1}, Case{0x01FFFFFF, 1}}) {
        MeshObjectX mesh;
        AddFrame(mesh, {Marker(MeshStartStrip), Vertex(0, 0, 0, c.colour), Marker(MeshStartList)});
        mesh.BuildPalette();
        // Starts from the wrong answer, so BuildTriangleLists has to write the flag both ways. The
        // stream makes no triangle; one coloured vertex is enough.
        mesh.hasColours = 1 - c.hasColours;
        mesh.BuildTriangleLists();
        EXPECT_EQ(mesh.hasColours, c.hasColours) << std::hex << c.colour;
    }
    MeshObjectX empty;
    AddFrame(empty, {});
    empty.hasColours = 1;
    empty.BuildTriangleLists();
    EXPECT_EQ(empty.hasColours, 0);
}

// With more than 256 colours palette positions repeat modulo 256; a colour
// whose index points at a marker's entry still stays a corner.
TEST(MeshPasses, LargePalettesTurnNoColourIntoAMarker) {
    MeshObjectX mesh;
    AddFrame(mesh, {Marker(MeshStartFan)});
    // The marker is palette entry 0 and colour c is entry c, so vertex 256 gets the index 256
    // modulo 256 = 0.
    for (std::uint32_t c = 1; c <= 300; ++c) mesh.frames[0].vertices.Append(Vertex(c, c % 7, 0, c));
    mesh.BuildPalette();
    ASSERT_EQ(mesh.palette.count, 301);
    EXPECT_EQ(mesh.frames[0].vertices[256].paletteIndex, 0);  // the marker's entry
    mesh.BuildTriangleLists();
    // 300 corners in one fan give 298 triangles. If vertex 256 were taken for a fan marker, fans
    // of 255 and 44 corners would give only 253 + 42 = 295.
    EXPECT_EQ(mesh.frames[0].triangles.count, 3 * 298);
}

// For unit vectors the product is 1 only when both point the same way, so one number checks a
// whole normal.
float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(MeshPasses, FlatNormalsWithoutWeldingSharedWithIt) {
    // Two triangles of a list folded along the edge x = 0.
    auto fold = [](MeshObjectX& mesh) {
        AddFrame(mesh, {Vertex(0, 0, 0), Vertex(0, 1, 0), Vertex(1, 0, 0), Vertex(0, 0, 0), Vertex(0, 0, 1),
                        Vertex(0, 1, 0)});
        mesh.BuildPalette();
    };
    MeshObjectX flat;
    fold(flat);
    // The arguments ask for normals, welding and tangents, in this order.
    flat.ComputeNormals(true, false, false);
    const float down[3] = {0, 0, 1};
    const float side[3] = {1, 0, 0};
    // n = (c2 - c1) x (c1 - c0): (0, 0, 1) for the first triangle, (1, 0, 0) for the second.
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Dot(flat.frames[0].vertices[k].normal, down), 1) << k;
    for (int k = 3; k < 6; ++k) EXPECT_FLOAT_EQ(Dot(flat.frames[0].vertices[k].normal, side), 1) << k;
    EXPECT_EQ(flat.hasNormals, 1);
    EXPECT_EQ(flat.frames[0].triangles[0].normal[2], 1) << "the lists are rebuilt";

    MeshObjectX welded;
    fold(welded);
    welded.ComputeNormals(true, true, false);
    const float half = std::sqrt(0.5f);
    const float between[3] = {half, 0, half};
    // Vertices 0 and 3 share a position, as do 1 and 5. They get the sum of both faces, (0, 0, 1)
    // + (1, 0, 0), scaled to length 1; vertex 2 belongs to one face and keeps its normal.
    for (int k : {0, 1, 3, 5}) EXPECT_NEAR(Dot(welded.frames[0].vertices[k].normal, between), 1, 1e-6) << k;
    EXPECT_FLOAT_EQ(Dot(welded.frames[0].vertices[2].normal, down), 1);
}

TEST(MeshPasses, WeldingKeysMeetAtEqualSums) {
    // (1, 0, 0) and (0, 1/256, 0) both have the key 256.
    MeshObjectX mesh;
    AddFrame(mesh, {Vertex(1, 0, 0), Vertex(5, 0, 0), Vertex(5, 5, 0), Vertex(0, 0.00390625f, 0),
                    Vertex(-5, 0, 7), Vertex(-5, 0, 9)});
    mesh.BuildPalette();
    mesh.ComputeNormals(true, true, false);
    // Corners meet by key, not by position, so these two distinct points share one normal. The
    // first face alone points along (0, 0, -1) and the second almost along (0, -1, 0), so equal
    // values can only come from a common sum.
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(mesh.frames[0].vertices[0].normal[a], mesh.frames[0].vertices[3].normal[a]);
    EXPECT_NE(mesh.frames[0].vertices[0].normal[2], mesh.frames[0].vertices[1].normal[2]);
}

TEST(MeshPasses, NonFinitePositionsWeldWithNothing) {
    const float inf = INFINITY;
    MeshObjectX mesh;
    AddFrame(mesh, {Vertex(inf, 0, 0), Vertex(NAN, 0, 0), Vertex(3e38f, 3e38f, 3e38f), Vertex(0, 0, 0),
                    Vertex(1, 0, 0), Vertex(0, 1, 0)});
    mesh.BuildPalette();
    mesh.ComputeNormals(true, true, false);
    EXPECT_FLOAT_EQ(mesh.frames[0].vertices[3].normal[2], -1);
}

// A fan's triangles all share its first corner, as they are drawn: the fan
// below lies in one plane, so every corner's normal is that plane's.
TEST(MeshPasses, FanNormalsFollowTheDrawnTriangles) {
    MeshObjectX mesh;
    AddFrame(mesh, {Marker(MeshStartFan), Vertex(0, 0, 0), Vertex(2, 0, 0), Vertex(2, 1, 0), Vertex(1, 2, 0),
                    Vertex(-1, 2, 0)});
    mesh.BuildPalette();
    mesh.ComputeNormals(true, false, false);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FLOAT_EQ(mesh.frames[0].vertices[k].normal[0], 0) << k;
        EXPECT_FLOAT_EQ(mesh.frames[0].vertices[k].normal[2], -1) << k;
    }
}

TEST(MeshPasses, StripNormalsKeepOneSide) {
    MeshObjectX mesh;
    AddFrame(mesh, {Marker(MeshStartStrip), Vertex(0, 0, 0), Vertex(0, 1, 0), Vertex(1, 0, 0),
                    Vertex(1, 1, 0), Vertex(2, 0, 0), Vertex(2, 1, 0)});
    mesh.BuildPalette();
    mesh.ComputeNormals(true, false, false);
    // Neighbouring triangles of a strip run opposite ways round: corners 1, 2, 3 give z = 1, but
    // 2, 3, 4 taken in stream order give -1. Unless every other one is turned, the normals would
    // cancel at shared corners.
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(mesh.frames[0].vertices[k].normal[2], 1) << k;
}

// Every frame's normals are its own: frame 1 is frame 0 turned over.
TEST(MeshPasses, EachFrameIsSummedAfresh) {
    MeshObjectX mesh;
    AddFrame(mesh, {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0)});
    AddFrame(mesh, {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, -1, 0)});
    mesh.BuildPalette();
    for (bool weld : {false, true}) {
        // A set hasNormals stops ComputeNormals, so the flag has to be cleared before the welded
        // round.
        mesh.hasNormals = 0;
        mesh.ComputeNormals(true, weld, false);
        for (int k = 0; k < 3; ++k) {
            // The frames have two positions in common and opposite normals, so sums carried over
            // from frame 0 would cancel those of frame 1.
            EXPECT_FLOAT_EQ(mesh.frames[0].vertices[k].normal[2], -1) << weld << k;
            EXPECT_FLOAT_EQ(mesh.frames[1].vertices[k].normal[2], 1) << weld << k;
        }
    }
}

TEST(MeshPasses, TangentsFollowTheTextureAndOnlyWhenAsked) {
    MeshObjectX mesh;
    // u grows along x, v along y.
    AddFrame(mesh, {Vertex(0, 0, 0, 0x00FFFFFF, 0, 0), Vertex(2, 0, 0, 0x00FFFFFF, 1, 0),
                    Vertex(0, 2, 0, 0x00FFFFFF, 0, 1)});
    mesh.BuildPalette();
    // Even a call for tangents alone sets hasNormals, and a later call for normals then changes
    // nothing. Code that needs both has to ask for both at once.
    mesh.ComputeNormals(false, false, true);
    EXPECT_EQ(mesh.hasNormals, 1);
    EXPECT_EQ(mesh.hasTangents, 1);
    const MeshVertex& v = mesh.frames[0].vertices[1];
    EXPECT_FLOAT_EQ(v.tangent[0], 1);
    EXPECT_FLOAT_EQ(v.tangent[1], 0);
    EXPECT_FLOAT_EQ(v.binormal[1], 1);
    EXPECT_EQ(v.normal[2], 0) << "normals were not asked for";
    mesh.ComputeNormals(true, false, false);
    EXPECT_EQ(mesh.frames[0].vertices[1].normal[2], 0) << "hasNormals stops the second call";
}

}  // namespace
