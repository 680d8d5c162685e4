// Loading meshes and ";DDW" scene files into object slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MeshTestSupport.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/MemoryFiles.h"
#include "runtime/RtPackResolver.h"
#include "scene3d/Corvane3D.h"

namespace {

using qvxtest::AddFrame;
using qvxtest::Vertex;

// Writes small mesh and scene files under the working directory and loads them into object slots.
// WriteMesh builds a mesh and saves it as ".ddd", WriteText writes a scene or a broken file as it
// stands, and LoadObject is then judged by the slot it leaves: parts, frames, texture numbers and
// flags. A scene is an INI text headed ";DDW" whose entries name further meshes.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A ".ddd" file of frames triangles, one frame each.
void WriteMesh(const std::string& path, int frames, int vertices = 3) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(path).parent_path());
    MeshObjectX mesh;
    for (int f = 0; f < frames; ++f) {
        AddFrame(mesh, {});
        // The corners (0, 0), (1, 1) and (2, 0) make a real triangle, and z is the frame's number.
        // With vertices = 0 the frame is written empty.
        for (int v = 0; v < vertices; ++v) mesh.frames[f].vertices.Append(Vertex(v, v % 2, f));
    }
    mesh.BuildPalette();
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(mesh.WriteDddFile(path.c_str()), 1) << path;
}

class ObjectLoading : public ::testing::Test {
protected:
    void TearDown() override { ObjectUnderConstruction = -1; }

    ObjectSlot& Slot(int n) { return scene->objects[n]; }
    static void ExpectEmpty(const ObjectSlot& slot) {
        EXPECT_EQ(slot.loaded, 0);
        EXPECT_EQ(slot.scene, 0);
        EXPECT_EQ(slot.parts.count + slot.parts.capacity, 0);
        EXPECT_EQ(slot.sceneTextures.count + slot.sceneTextures.capacity, 0);
    }

    // Declared before scene and so destroyed after it; the scene was given its address.
    OpenGLCorvane device;
    std::unique_ptr<Corvane3D> scene = std::make_unique<Corvane3D>(&device);
};

TEST_F(ObjectLoading, AMeshOfThreeFramesBecomesOnePart) {
    WriteMesh("three.ddd", 3);
    ASSERT_TRUE(scene->LoadObject("three.ddd", 4));
    const ObjectSlot& slot = Slot(4);
    EXPECT_EQ(slot.loaded, 1);
    EXPECT_EQ(slot.scene, 0);
    ASSERT_EQ(slot.parts.count, 1);
    EXPECT_EQ(slot.parts.capacity, 1);
    const MeshObjectX& part = slot.parts[0];
    ASSERT_EQ(part.frames.count, 3);
    EXPECT_EQ(part.frames[2].triangles.count, 3);
    EXPECT_EQ(part.workTriangles.count, 3);
    EXPECT_GT(part.frames[0].radius, 0.0f);
}

TEST_F(ObjectLoading, AFailedLoadLeavesTheSlotEmpty) {
    WriteMesh("good.ddd", 1);
    WriteMesh("hollow.ddd", 1, 0);
    WriteText("short.ddd", ";DD");
    for (const char* name : {"missing.ddd", "hollow.ddd", "short.ddd"}) {
        // The slot is filled again before each name, so finding it empty means that the failed
        // load released the old object.
        ASSERT_TRUE(scene->LoadObject("good.ddd", 2));
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(scene->LoadObject(name, 2)) << name;
        ::testing::internal::GetCapturedStdout();
        ExpectEmpty(Slot(2));
    }
}

TEST_F(ObjectLoading, SlotNumbersOutsideTheTableAreRefused) {
    WriteMesh("good.ddd", 1);
    for (std::int32_t n : {-1, 4096, 4200}) EXPECT_FALSE(scene->LoadObject("good.ddd", n)) << n;
    // Slots from 4096 up to the capacity exist in memory but are not part of the table, so a stray
    // write to 4200 would go unnoticed without this loop.
    for (int i = 4096; i < scene->objects.capacity; ++i) ASSERT_EQ(Slot(i).parts.capacity, 0);
}

TEST_F(ObjectLoading, ReloadingTheSlotUnderConstructionEndsTheConstruction) {
    WriteMesh("good.ddd", 1);
    scene->ClearObject(6, 1);
    ASSERT_TRUE(scene->LoadObject("good.ddd", 7));
    EXPECT_EQ(ObjectUnderConstruction, 6);
    ::testing::internal::CaptureStdout();
    // The file is missing, yet the slot is released all the same and the construction ends;
    // loading slot 7 had left it open.
    scene->LoadObject("missing.ddd", 6);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ObjectUnderConstruction, -1);
    scene->AddObjectVertex(1, 2, 3, 0, 0, 0);  // no write into the released slot
    ExpectEmpty(Slot(6));
}

TEST_F(ObjectLoading, ASceneTakesItsEntriesFromItsOwnFolder) {
    WriteMesh("scenes/town/house.ddd", 2);
    WriteMesh("scenes/town/tree.ddd", 1);
    WriteMesh("house.ddd", 5);  // the same name outside the folder
    // The section names and count keys differ in case and are still found. Entries are numbered
    // from 1; ta and tb choose among the images listed above.
    WriteText(
        "scenes/town/a.ddw",
        ";DDW scene\n[textures]\ncount=2\n1=wall.png\n2=roof.jpg\n"
        "[Objects]\nCOUNT=3\n1=house.ddd\n1ta=1\n1tb=2\n2=tree.ddd\n2ta=0\n3=gone.ddd\n3ta=-1\n3tb=7\n");
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(scene->LoadObject("scenes/town/a.ddw", 9));
    ::testing::internal::GetCapturedStdout();
    const ObjectSlot& slot = Slot(9);
    EXPECT_EQ(slot.loaded, 1);
    EXPECT_EQ(slot.scene, 1);
    ASSERT_EQ(slot.sceneTextures.count, 2);
    EXPECT_EQ(slot.sceneTextures[0] + slot.sceneTextures[1], 0u);  // no textures on the handheld
    ASSERT_EQ(slot.parts.count, 3);
    EXPECT_EQ(slot.parts.capacity, 4);
    struct Part {
        std::int32_t frames, textureA, textureB;
    };
    // 1ta=1 and 1tb=2 become the indexes 0 and 1. A value of 0 and a missing 2tb both give 0, and
    // -1 stays -1. The missing gone.ddd keeps its place as a part without frames.
    const Part expected[] = {{2, 0, 1}, {1, 0, 0}, {0, -1, -1}};  // 3tb=7 is past the two images
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slot.parts[i].frames.count, expected[i].frames) << i;
        EXPECT_EQ(slot.parts[i].textureA, expected[i].textureA) << i;
        EXPECT_EQ(slot.parts[i].textureB, expected[i].textureB) << i;
    }
}

TEST_F(ObjectLoading, SceneEntriesOutsideTheFolderAreRefused) {
    WriteMesh("inside/x/ok.ddd", 1);
    WriteMesh("inside/up.ddd", 1);
    WriteMesh("abs.ddd", 1);
    const std::string absolute = std::filesystem::absolute("abs.ddd").string();
    char memoryName[24];
    auto block = std::make_shared<MemoryBlock>();
    {
        std::ifstream in("abs.ddd", std::ios::binary);
        block->assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::uint32_t key = RegisterMemoryFile(block, memoryName);
    // Entries 2, 3 and 4 name meshes that do exist, so their 0 frames come from the refusal and
    // not from a missing file. The memory file has to stay registered until the load is over.
    WriteText("inside/x/s.ddw", ";DDW\n[objects]\ncount=6\n1=ok.ddd\n2=../up.ddd\n3=" + absolute +
                                    "\n4=" + memoryName + "\n5=..\\up.ddd\n6=./ok.ddd\n");
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(scene->LoadObject("inside/x/s.ddw", 0));
    ::testing::internal::GetCapturedStdout();
    UnregisterMemoryFile(key);
    // A refused entry still takes up a part, so part numbers keep matching entry numbers.
    const std::int32_t frames[] = {1, 0, 0, 0, 0, 1};
    ASSERT_EQ(Slot(0).parts.count, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Slot(0).parts[i].frames.count, frames[i]) << i;
}

TEST_F(ObjectLoading, SceneCountsAreBounded) {
    struct Case {
        const char* count;
        std::int32_t parts;
    };
    // The number is read as far as its digits go, so 2x is 2 and junk is 0. A negative count
    // becomes 0, and a large one stops at kSceneEntryLimit.
    for (const Case c : {Case{"-5", 0}, Case{"2x", 2}, Case{"junk", 0}, Case{"99999999", kSceneEntryLimit}}) {
        WriteText("counts.ddw",
                  std::string(";DDW\n[textures]\ncount=") + c.count + "\n[objects]\ncount=" + c.count + "\n");
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(scene->LoadObject("counts.ddw", 1));
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(Slot(1).parts.count, c.parts) << c.count;
        EXPECT_EQ(Slot(1).sceneTextures.count, c.parts) << c.count;
    }
}

TEST_F(ObjectLoading, AnEmptySceneIsLoaded) {
    WriteText("empty.ddw", ";DDW");
    ASSERT_TRUE(scene->LoadObject("empty.ddw", 3));
    // A loaded slot can thus have no parts at all, so code that reads parts[0] has to look at the
    // count first.
    EXPECT_EQ(Slot(3).loaded, 1);
    EXPECT_EQ(Slot(3).scene, 1);
    EXPECT_EQ(Slot(3).parts.count + Slot(3).sceneTextures.count, 0);
}

// The resolver that found the scene in the pack releases its block at the
// next resolve, which the INI loader makes.
TEST_F(ObjectLoading, APackedSceneIsReadWhileItsResolverMovesOn) {
    WriteMesh("packs/town/m.ddd", 4);
    const std::string text = ";DDW\n[objects]\ncount=1\n1=m.ddd\n";
    auto block = std::make_shared<MemoryBlock>(text.begin(), text.end());
    char name[24];
    RtPackResolver resolver;
    resolver.lastBlock = block;
    resolver.lastBlockKey = RegisterMemoryFile(block, name);
    // Gives up the test's own reference, which would otherwise keep the block alive whatever the
    // resolver did.
    block.reset();
    GeneralResolver = &resolver;
    // The memory name tells nothing of a folder, so the third argument supplies the one in which
    // m.ddd is found.
    const bool loaded = scene->LoadObject(name, 5, "packs/town/a.ddw");
    // Reset before the assertion, which may return from the test: resolver is a local, and the
    // global would be left pointing to a dead object.
    GeneralResolver = nullptr;
    ASSERT_TRUE(loaded);
    ASSERT_EQ(Slot(5).parts.count, 1);
    EXPECT_EQ(Slot(5).parts[0].frames.count, 4);
}

}  // namespace
