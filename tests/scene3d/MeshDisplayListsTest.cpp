// The handhelds' display lists of a mesh: one SoftGl list per frame, colours
// in SoftGl's order, and the lists of a rebuild are the ones it had.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "scene3d/MeshObject.h"
#include "softrender/SoftGl.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Marker;
using qvxtest::Vertex;

TEST(MeshDisplayLists, OneListPerFrameInSoftGlsColourOrder) {
    SoftGl::Init(nullptr, nullptr, 0, 0);
    MeshObjectX mesh;
    AddFrame(mesh, {Vertex(0, 0, 0, 0x00332211), Vertex(1, 0, 0, 0x00332211), Vertex(0, 1, 0, 0x00332211)});
    AddFrame(mesh,
             {Marker(MeshStartFan), Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0), Vertex(0, 0, 1)});
    mesh.BuildPalette();
    mesh.BuildTriangleLists();
    ASSERT_EQ(mesh.displayLists.count, 2);
    const SoftGlList& coloured = SoftGlState.lists[mesh.displayLists[0]];
    ASSERT_EQ(coloured.indices.count, 3);
    EXPECT_EQ(coloured.hasColours, 1);
    EXPECT_EQ(coloured.vertices[0].r, FixedFromFloat(0x11 / 255.0f));
    EXPECT_EQ(coloured.vertices[0].g, FixedFromFloat(0x22 / 255.0f));
    EXPECT_EQ(coloured.vertices[0].b, FixedFromFloat(0x33 / 255.0f));
    EXPECT_EQ(coloured.vertices[1].x, kFixedOne);
    const SoftGlList& white = SoftGlState.lists[mesh.displayLists[1]];
    EXPECT_EQ(white.indices.count, 6);
    EXPECT_EQ(white.hasColours, 0);

    const std::int32_t listCount = SoftGlState.lists.count;
    const std::int32_t first = mesh.displayLists[0];
    mesh.BuildTriangleLists();
    EXPECT_EQ(SoftGlState.lists.count, listCount) << "a rebuild takes no new lists";
    EXPECT_EQ(mesh.displayLists[0], first);
    EXPECT_EQ(SoftGlState.lists[first].indices.count, 3);

    // Fewer frames: the surplus list is emptied and kept for later.
    const std::int32_t second = mesh.displayLists[1];
    mesh.frames.count = 1;
    mesh.BuildTriangleLists();
    EXPECT_EQ(SoftGlState.lists[second].indices.count, 0);
    mesh.frames.count = 2;
    mesh.BuildTriangleLists();
    EXPECT_EQ(SoftGlState.lists.count, listCount);
    EXPECT_EQ(mesh.displayLists[1], second);
    EXPECT_EQ(SoftGlState.lists[second].indices.count, 6);
}

}  // namespace
