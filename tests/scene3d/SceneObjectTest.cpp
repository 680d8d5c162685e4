// The scene object's table of slots, its construction and the emptying of a slot.
#include <gtest/gtest.h>

#include <memory>

#include "MeshTestSupport.h"
#include "scene3d/Corvane3D.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Vertex;

// Checks the scene's table of object slots: its state after construction, and what ClearObject,
// Release and the destructor do to a slot. FillScene makes a slot look like a loaded scene, so
// that there is something to empty. ClearObject keeps the slot's memory and opens a new stream in
// it, while Release gives the memory back. ObjectUnderConstruction is global, so TearDown resets
// it between tests.
class SceneObject : public ::testing::Test {
protected:
    void TearDown() override { ObjectUnderConstruction = -1; }

    // A scene of n parts, one triangle each, with two texture names.
    void FillScene(ObjectSlot& slot, int n) {
        ResizeObjectParts(slot.parts, n);
        slot.parts.count = n;
        for (int i = 0; i < n; ++i) {
            AddFrame(slot.parts[i], {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0)});
            slot.parts[i].BuildTriangleLists();
        }
        slot.sceneTextures.Append(0);
        slot.sceneTextures.Append(0);
        slot.loaded = slot.scene = 1;
    }

    std::unique_ptr<Corvane3D> scene = std::make_unique<Corvane3D>(nullptr);
};

TEST_F(SceneObject, ConstructionLeavesEveryOneOf4096SlotsEmpty) {
    EXPECT_EQ(scene->objects.count, 4096);
    // 4224 is 33 times 128, the next multiple of 128 above 4096. The loop below covers the 128
    // spare slots too.
    EXPECT_EQ(scene->objects.capacity, 4224);
    for (int i = 0; i < scene->objects.capacity; ++i) {
        const ObjectSlot& slot = scene->objects[i];
        ASSERT_EQ(slot.loaded, 0) << i;
        ASSERT_EQ(slot.scene, 0) << i;
        ASSERT_EQ(slot.parts.capacity, 0) << i;
        ASSERT_EQ(slot.sceneTextures.capacity, 0) << i;
        // For positive whole numbers the product is 1 only if both are 1, so a slot's arrays grow
        // in single steps.
        ASSERT_EQ(slot.parts.step * slot.parts.firstCapacity, 1) << i;
        ASSERT_EQ(slot.sceneTextures.step * slot.sceneTextures.firstCapacity, 1) << i;
    }
    EXPECT_EQ(scene->meshBuildMode, 2);
    EXPECT_EQ(scene->shadowPassActive, 0);
    EXPECT_EQ(scene->lightsMask, 0);
    EXPECT_EQ(scene->entityIndex, 0);
    EXPECT_EQ(scene->device, nullptr);
}

TEST_F(SceneObject, ClearingASceneKeepsItsPartsMemoryAndOpensOnePart) {
    ObjectSlot& slot = scene->objects[7];
    FillScene(slot, 5);
    const MeshObjectX* parts = slot.parts.data;
    const std::int32_t capacity = slot.parts.capacity;
    const MeshVertex* stream = slot.parts[0].frames[0].vertices.data;

    scene->ClearObject(7, 1);
    EXPECT_EQ(ObjectUnderConstruction, 7);
    EXPECT_EQ(slot.loaded, 0);
    EXPECT_EQ(slot.scene, 0);
    EXPECT_EQ(slot.sceneTextures.count, 0);
    ASSERT_EQ(slot.parts.count, 1);
    EXPECT_EQ(slot.parts.data, parts);
    EXPECT_EQ(slot.parts.capacity, capacity);
    const MeshObjectX& part = slot.parts[0];
    ASSERT_EQ(part.frames.count, 1);
    ASSERT_EQ(part.frames[0].vertices.count, 1);
    // The new marker is written into the memory of the old scene's first frame.
    EXPECT_EQ(part.frames[0].vertices.data, stream);
    EXPECT_EQ(part.frames[0].triangles.count, 0);
    EXPECT_EQ(part.workTriangles.count, 0);
    // Parts 1 to 4 are past the count now but still in memory. They have to be emptied too, or
    // their old frames could turn up again when the count grows.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(slot.parts[i].frames.count, 0) << i;
}

TEST_F(SceneObject, ClearingOpensTheStreamWithTheMarkerOfItsType) {
    struct Case {
        std::int32_t type;
        std::int32_t marker;
    };
    // 0 gives -1 and 2 gives -3; the other types tried, a negative one among them, give -2, the
    // strip marker.
    for (const Case c : {Case{0, -1}, Case{2, -3}, Case{1, -2}, Case{5, -2}, Case{-1, -2}}) {
        scene->ClearObject(3, c.type);
        const MeshVertex& marker = scene->objects[3].parts[0].frames[0].vertices[0];
        EXPECT_EQ(static_cast<std::int32_t>(marker.colour), c.marker) << c.type;
        EXPECT_EQ(marker.rgb[0] + marker.rgb[1] + marker.rgb[2], 3.0f) << c.type;
        EXPECT_EQ(marker.position[0] + marker.position[1] + marker.position[2] + marker.u + marker.v, 0.0f);
    }
}

TEST_F(SceneObject, ClearingAnEmptySlotGivesItOnePartOfCapacityOne) {
    scene->ClearObject(0, 0);
    EXPECT_EQ(scene->objects[0].parts.count, 1);
    EXPECT_EQ(scene->objects[0].parts.capacity, 1);
}

TEST_F(SceneObject, SlotNumbersOutsideTheTableAreIgnored) {
    scene->ClearObject(2, 1);
    // 4223 is the last slot in memory and 4224 the first beyond it; both lie outside the table. A
    // refused call also has to leave the current construction, slot 2, alone.
    for (std::int32_t n : {-1, 4096, 4223, 4224, INT32_MIN}) {
        scene->ClearObject(n, 1);
        EXPECT_EQ(ObjectUnderConstruction, 2) << n;
    }
    for (int i = 4096; i < scene->objects.capacity; ++i) ASSERT_EQ(scene->objects[i].parts.capacity, 0);
}

TEST_F(SceneObject, ReleaseFreesEverythingAndResetsTheGrowth) {
    ObjectSlot& slot = scene->objects[9];
    FillScene(slot, 3);
    // Growth settings unlike those of a new slot, so that the checks below can show the reset.
    slot.parts.step = 128;
    slot.sceneTextures.firstCapacity = 512;
    slot.Release();
    EXPECT_EQ(slot.loaded, 0);
    EXPECT_EQ(slot.scene, 0);
    EXPECT_EQ(slot.parts.data, nullptr);
    EXPECT_EQ(slot.parts.count + slot.parts.capacity, 0);
    EXPECT_EQ(slot.sceneTextures.data, nullptr);
    EXPECT_EQ(slot.sceneTextures.count + slot.sceneTextures.capacity, 0);
    EXPECT_EQ(slot.parts.step, 1);
    EXPECT_EQ(slot.sceneTextures.firstCapacity, 1);
    // Growth by the slot rule: exactly what is asked for.
    ResizeObjectParts(slot.parts, 3);
    // With step 1 a request for 3 gives 4, one more than the number asked for, whereas a first
    // request for 1 gives 1.
    EXPECT_EQ(slot.parts.capacity, 4);
}

TEST_F(SceneObject, DestructionEndsAConstruction) {
    FillScene(scene->objects[4095], 2);
    scene->ClearObject(4095, 1);
    // Destroys the scene while its last slot is under construction. The check comes before
    // TearDown, which would reset the number itself.
    scene.reset();
    EXPECT_EQ(ObjectUnderConstruction, -1);
}

}  // namespace
