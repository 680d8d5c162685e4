// Objects built vertex by vertex.
#include <gtest/gtest.h>

#include <memory>

#include "scene3d/Corvane3D.h"

namespace {

// Builds objects through the scene's own calls, with no device. ClearObject empties a slot, writes
// the first marker and puts the slot under construction; AddObjectVertex and BeginObject append
// vertices and markers to its stream; EndObject builds the triangles and, depending on
// meshBuildMode, the normals, and marks the slot loaded. The slot's number is held in the global
// ObjectUnderConstruction, not in the scene, so TearDown sets it back to -1 for the next test.
class ObjectConstruction : public ::testing::Test {
protected:
    void TearDown() override { ObjectUnderConstruction = -1; }

    const GrowArray<MeshVertex>& Stream(int n) { return scene->objects[n].parts[0].frames[0].vertices; }
    void Triangle(float z = 0) {
        scene->AddObjectVertex(0, 0, z, 0, 0, 0x0000FF);
        scene->AddObjectVertex(1, 0, z, 1, 0, 0x00FF00);
        scene->AddObjectVertex(0, 1, z, 0, 1, 0xFF0000);
    }

    std::unique_ptr<Corvane3D> scene = std::make_unique<Corvane3D>(nullptr);
};

TEST_F(ObjectConstruction, AStripOfThreeVerticesIsOneLoadedTriangle) {
    scene->ClearObject(5, 1);
    Triangle();
    scene->EndObject();
    const ObjectSlot& slot = scene->objects[5];
    EXPECT_EQ(slot.loaded, 1);
    EXPECT_EQ(ObjectUnderConstruction, -1);
    ASSERT_EQ(slot.parts.count, 1);
    ASSERT_EQ(slot.parts[0].frames.count, 1);
    EXPECT_EQ(Stream(5).count, 4);
    EXPECT_EQ(Stream(5)[0].colour, MeshStartStrip);
    // The list holds three entries per triangle, one for each corner. In the palette, the marker
    // is the fourth entry beside the three colours.
    EXPECT_EQ(slot.parts[0].frames[0].triangles.count, 3);
    EXPECT_EQ(slot.parts[0].palette.count, 4);
    // Mode 2 by default: smooth normals of the triangle in the z = 0 plane.
    EXPECT_FLOAT_EQ(
        slot.parts[0].frames[0].triangles[0].normal[2] * slot.parts[0].frames[0].triangles[0].normal[2], 1);
    EXPECT_GT(slot.parts[0].frames[0].radius, 0);
}

TEST_F(ObjectConstruction, VerticesKeepTheirValuesWithVNegated) {
    scene->ClearObject(0, 0);
    scene->AddObjectVertex(1, 2, 3, 0.5f, 0.25f, 0x336699);
    // A colour of -2 has the same 32 bits as the strip marker, so a marker can also enter the
    // stream through AddObjectVertex.
    scene->AddObjectVertex(0, 0, 0, 0, 0, -2);
    const MeshVertex& a = Stream(0)[1];
    // One decimal digit per coordinate, 1 + 20 + 300, so swapped axes would show.
    EXPECT_EQ(a.position[0] + a.position[1] * 10 + a.position[2] * 100, 321);
    EXPECT_EQ(a.u, 0.5f);
    EXPECT_EQ(a.v, -0.25f);
    EXPECT_EQ(a.colour, 0x336699u);
    EXPECT_FLOAT_EQ(a.rgb[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(a.rgb[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(a.rgb[2], 0x33 / 255.0f);
    const MeshVertex& marker = Stream(0)[2];
    EXPECT_EQ(marker.colour, MeshStartStrip);
    EXPECT_EQ(marker.rgb[0] + marker.rgb[1] + marker.rgb[2], 3);
}

TEST_F(ObjectConstruction, TwoVerticesAndTheMarkerStillLoad) {
    scene->ClearObject(1, 1);
    scene->AddObjectVertex(0, 0, 0, 0, 0, 0);
    scene->AddObjectVertex(1, 0, 0, 0, 0, 0);
    // The limit of three counts stream entries, marker included: a marker and two vertices load
    // without a triangle, while a marker and one vertex, in the next test, are cleared.
    scene->EndObject();
    EXPECT_EQ(scene->objects[1].loaded, 1);
    EXPECT_EQ(scene->objects[1].parts[0].frames[0].triangles.count, 0);
}

TEST_F(ObjectConstruction, FewerThanThreeStreamVerticesClearThePart) {
    scene->ClearObject(1, 1);
    scene->AddObjectVertex(0, 0, 0, 0, 0, 0);
    scene->EndObject();
    EXPECT_EQ(scene->objects[1].loaded, 0);
    EXPECT_EQ(scene->objects[1].parts[0].frames.count, 0);
    EXPECT_EQ(scene->objects[1].parts[0].frames.capacity, 0);
}

TEST_F(ObjectConstruction, MarkersSwitchTheStreamBetweenStripsFansAndLists) {
    scene->ClearObject(2, 0);
    Triangle();
    scene->BeginObject(2);
    for (int i = 0; i < 5; ++i) scene->AddObjectVertex(i, i * i, 0, 0, 0, 0);  // a fan of 3
    scene->BeginObject(7);
    // Type 7 is neither 0 nor 2 and opens a strip. The stream is now a marker, 3 vertices, a
    // marker at 4, 5 vertices, a marker at 10 and 4 vertices.
    for (int i = 0; i < 4; ++i) scene->AddObjectVertex(i, i % 2, 1, 0, 0, 0);  // a strip of 2
    scene->EndObject();
    const MeshObjectX& part = scene->objects[2].parts[0];
    EXPECT_EQ(Stream(2)[4].colour, MeshStartFan);
    EXPECT_EQ(Stream(2)[10].colour, MeshStartStrip);
    EXPECT_EQ(part.frames[0].triangles.count, 3 * (1 + 3 + 2));
}

TEST_F(ObjectConstruction, BuildModeZeroLeavesTheNormalsZero) {
    // EndObject builds the part, so the mode has to be set before it.
    scene->meshBuildMode = 0;
    scene->ClearObject(3, 1);
    Triangle();
    scene->EndObject();
    for (const MeshVertex& v : {scene->objects[3].parts[0].frames[0].triangles[0]}) {
        EXPECT_EQ(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2], 0);
    }
}

TEST_F(ObjectConstruction, NothingHappensWithoutAnObjectUnderConstruction) {
    scene->BeginObject(1);
    Triangle();
    scene->EndObject();
    // Capacity is checked rather than count, so a slot that was given memory and then emptied
    // would fail too.
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(scene->objects[i].parts.capacity, 0) << i;
    scene->ClearObject(4, 1);
    Triangle();
    scene->EndObject();
    Triangle();  // after the end
    EXPECT_EQ(Stream(4).count, 4);
}

TEST_F(ObjectConstruction, ASecondClearMovesTheConstruction) {
    scene->ClearObject(4, 1);
    scene->AddObjectVertex(0, 0, 0, 0, 0, 0);
    scene->ClearObject(8, 0);
    Triangle();
    // Slot 4 keeps its marker and one vertex; moving on neither finishes nor empties it.
    EXPECT_EQ(Stream(4).count, 2);
    EXPECT_EQ(Stream(8).count, 4);
}

TEST_F(ObjectConstruction, SavingRefusesMemoryNamesAndSlotsWithoutParts) {
    scene->ClearObject(3, 1);
    Triangle();
    scene->EndObject();
    EXPECT_EQ(scene->SaveObject("mem://       10.       1", 3), 0);
    EXPECT_EQ(scene->SaveObject("built.ddd", 9), 0);
    EXPECT_EQ(scene->SaveObject("built.ddd", -1), 0);
    ASSERT_EQ(scene->SaveObject("built.ddd", 3), 1);
    MeshObjectX back;
    ASSERT_EQ(back.ReadDddFile("built.ddd"), 1);
    ASSERT_EQ(back.frames.count, 1);
    EXPECT_EQ(back.frames[0].vertices.count, 4);
    // The file keeps the marker as entry 0, so entry 2 is the triangle's second corner, at x = 1.
    EXPECT_EQ(back.frames[0].vertices[2].position[0], 1);
}

}  // namespace
