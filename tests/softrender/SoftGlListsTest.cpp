// Display lists and vertex arrays: list numbers, conversion of the packed
// input and the triangles of each primitive mode.
#include <gtest/gtest.h>

#include "SoftGlTestFixture.h"

namespace {

using SoftGlLists = SoftGlScreen;

std::vector<int> Indices(const SoftGlList& list) {
    return {list.indices.data, list.indices.data + list.indices.count};
}

// Records count 2D vertices without colours in mode into list 0 and returns
// its indices.
std::vector<int> RecordTriangles(std::int32_t mode, int count) {
    PackedVertices in;
    for (int i = 0; i < count; ++i) in.Floats({float(i), 0, 0, 0});
    SoftGl::BeginList(0);
    SoftGl::DrawArrays(mode, count, in.data(), 0, 0, 0, 0, 0);
    SoftGl::EndList();
    return Indices(SoftGlState.lists[0]);
}

TEST_F(SoftGlLists, PrimitiveModesBuildTheirTriangles) {
    SoftGl::AllocLists(1);
    struct Case {
        std::int32_t mode;
        int count;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {5, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {5, 6, {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}},
        {6, 4, {0, 1, 2, 0, 2, 3}},
        {6, 6, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}},
        {4, 7, {0, 1, 2, 3, 4, 5}},
        {4, 2, {}},
        {5, 2, {}},
        {6, 2, {}},
        {1, 6, {}},
        {2, 6, {}},
        {7, 6, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordTriangles(c.mode, c.count), c.indices) << "mode " << c.mode << " count " << c.count;
        EXPECT_EQ(SoftGlState.lists[0].vertices.count, c.count);
    }
}

TEST_F(SoftGlLists, AllocationHandsOutNumbersAndKeepsListsAcrossRebuilds) {
    EXPECT_EQ(SoftGl::AllocLists(3), 0);
    EXPECT_EQ(SoftGlState.lists.count, 3);
    EXPECT_EQ(SoftGlState.lists.capacity, 512);
    EXPECT_EQ(SoftGl::AllocLists(2), 3);

    PackedVertices in;
    in.Floats({1, 2, 0.5f, 0.25f}).Floats({3, 4, 0, 0}).Floats({5, 6, 0, 0});
    SoftGl::BeginList(4);
    SoftGl::DrawArrays(4, 3, in.data(), 0, 0, 1, 0, 0);
    SoftGl::EndList();

    EXPECT_EQ(SoftGl::AllocLists(506), 5);  // count 511
    EXPECT_EQ(SoftGl::AllocLists(1), 511);
    EXPECT_EQ(SoftGlState.lists.capacity, 512);
    EXPECT_EQ(SoftGl::AllocLists(1), 512);
    EXPECT_EQ(SoftGlState.lists.capacity, 640);
    const SoftGlList& kept = SoftGlState.lists[4];
    EXPECT_EQ(Indices(kept), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(kept.vertices.count, 3);
    EXPECT_EQ(kept.vertices[2].x, 5 * 65536);
    EXPECT_EQ(kept.vertices[0].u, 32768);
    EXPECT_EQ(kept.hasTexCoords, 1);
    EXPECT_EQ(SoftGlState.lists[511].vertices.count, 0);
    // A recorded list holds only its own vertices and indices, also after the
    // table grew around it.
    EXPECT_EQ(kept.vertices.capacity, 3);
    EXPECT_EQ(kept.indices.capacity, 3);
}

TEST_F(SoftGlLists, RecordingReplacesTheWholeList) {
    SoftGl::AllocLists(2);
    PackedVertices six, three;
    for (int i = 0; i < 6; ++i) six.Floats({0, 0, 0, 0});
    for (int i = 0; i < 3; ++i) three.Floats({1, 1, 0, 0});
    SoftGl::BeginList(1);
    SoftGl::DrawArrays(6, 6, six.data(), 0, 0, 1, 0, 0);
    SoftGl::DrawArrays(4, 3, three.data(), 0, 0, 0, 0, 0);
    SoftGl::EndList();
    EXPECT_EQ(SoftGlState.currentList, -1);
    const SoftGlList& list = SoftGlState.lists[1];
    EXPECT_EQ(list.vertices.count, 3);
    EXPECT_EQ(Indices(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.hasTexCoords, 0);
    EXPECT_TRUE(recorder.drawn.empty());  // recording draws nothing

    // Begin and end with nothing between: empty, and drawing it draws nothing.
    SoftGl::BeginList(1);
    SoftGl::EndList();
    EXPECT_EQ(list.vertices.count, 0);
    EXPECT_EQ(list.indices.count, 0);
    SoftGl::DrawLists(1, 1);
    EXPECT_TRUE(recorder.drawn.empty());

    // count 0 keeps the flags of the call.
    SoftGl::BeginList(1);
    SoftGl::DrawArrays(4, 0, three.data(), 0, 1, 1, 1, 0);
    SoftGl::EndList();
    EXPECT_EQ(list.vertices.count, 0);
    EXPECT_EQ(list.hasNormals, 1);
    EXPECT_EQ(list.hasColours, 1);
    EXPECT_EQ(list.hasTexCoords, 1);
}

TEST_F(SoftGlLists, InputLayoutsAreReadFieldByField) {
    SoftGl::AllocLists(1);
    // 2D with normals: two normal floats; texture coordinates skipped when
    // not used; colour slot skipped without colours.
    PackedVertices in;
    in.Floats({1.5f, -0.5f, 9, 8, 7, 6}).Bytes({1, 2, 3, 4});
    in.Floats({2, 3, 0, 0, 0.5f, 0.75f}).Bytes({0, 0, 0, 0});
    SoftGl::BeginList(0);
    SoftGl::DrawArrays(4, 2, in.data(), 0, 1, 0, 0, 1);
    SoftGl::EndList();
    const SoftGlList& list = SoftGlState.lists[0];
    ASSERT_EQ(list.vertices.count, 2);
    const SoftGlVertex& a = list.vertices[0];
    EXPECT_EQ(a.x, 98304);
    EXPECT_EQ(a.y, -32768);
    EXPECT_EQ(a.z, 0);
    EXPECT_EQ(a.nx, 9 * 65536);
    EXPECT_EQ(a.ny, 8 * 65536);
    EXPECT_EQ(a.r, 65536);
    EXPECT_EQ(a.g, 65536);
    EXPECT_EQ(a.b, 65536);
    EXPECT_EQ(list.vertices[1].x, 2 * 65536);
    EXPECT_EQ(list.vertices[1].ny, 0);

    // The mesh layout: 36 bytes of x, y, z, normal, u, v, colour.
    PackedVertices mesh;
    mesh.Floats({1, 2, 3, 0, 0, 1, 0.25f, 0.5f}).Bytes({255, 128, 0, 17});
    SoftGl::BeginList(0);
    SoftGl::DrawArrays(4, 1, mesh.data(), 1, 1, 1, 1, 1);
    SoftGl::EndList();
    EXPECT_EQ(mesh.size(), 36u);
    const SoftGlVertex& m = list.vertices[0];
    EXPECT_EQ(m.z, 3 * 65536);
    EXPECT_EQ(m.nz, 65536);
    EXPECT_EQ(m.u, 16384);
    EXPECT_EQ(m.v, 32768);
    EXPECT_EQ(m.r, 65536);
    EXPECT_EQ(m.g, 32896);
    EXPECT_EQ(m.b, 0);
}

TEST_F(SoftGlLists, ColourBytesBecomeTheirQuotient) {
    // Every byte gives c * 65536 / 255 (integer division), but 254 one more.
    SoftGl::AllocLists(1);
    PackedVertices in;
    for (int c = 0; c < 256; ++c) in.Floats({0, 0, 0, 0}).Bytes({static_cast<unsigned char>(c), 0, 0, 0});
    SoftGl::BeginList(0);
    SoftGl::DrawArrays(4, 256, in.data(), 0, 0, 0, 1, 1);
    SoftGl::EndList();
    for (int c = 0; c < 256; ++c) {
        const std::int32_t quotient = c * 65536 / 255;
        EXPECT_EQ(SoftGlState.lists[0].vertices[c].r, c == 254 ? quotient + 1 : quotient) << c;
    }
}

TEST_F(SoftGlLists, NumbersOutsideTheTableAreIgnored) {
    SoftGl::AllocLists(2);
    SoftGl::BeginList(2);
    EXPECT_EQ(SoftGlState.currentList, -1);
    SoftGl::BeginList(-3);
    EXPECT_EQ(SoftGlState.currentList, -1);
    SoftGl::DrawLists(-5, 20);  // only lists 0 and 1 exist, both empty
    EXPECT_EQ(SoftGl::AllocLists(-4), 2);
    EXPECT_EQ(SoftGlState.lists.count, 2);
    PackedVertices in;
    in.Floats({0, 0, 0, 0});
    SoftGl::DrawArrays(4, -1, in.data(), 0, 0, 0, 0, 0);
    EXPECT_TRUE(recorder.drawn.empty());
}

TEST_F(SoftGlLists, ImmediateDrawingSendsTheTrianglesAtOnce) {
    // A sprite fan in pixel coordinates, y downwards.
    PackedVertices in;
    in.Floats({10, 20, 0, 0}).Floats({10, 60, 0, 1}).Floats({50, 60, 1, 1}).Floats({50, 20, 1, 0});
    SoftGl::DrawArrays(6, 4, in.data(), 0, 0, 1, 0, 0);
    ASSERT_EQ(recorder.drawn.size(), 2u);
    const ClipVertex& first = recorder.drawn[0].vertices[0];
    EXPECT_NEAR(first.x, 10 * 16, 1);
    EXPECT_NEAR(first.y, 20 * 16, 1);
}

}  // namespace
