// The matrix entries of the projections, the look-at view and the modelview
// stack.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>

#include "softrender/SoftGl.h"

namespace {

using Matrix = std::array<Fixed16, 16>;

// Returns a copy, so a matrix taken before further calls can be compared with the state after
// them.
Matrix Projection() {
    Matrix m;
    std::memcpy(m.data(), SoftGlState.projection, sizeof SoftGlState.projection);
    return m;
}

// Reads the slot at the present depth, so the same call looks at a different slot after PushMatrix
// or PopMatrix.
Matrix Current() {
    Matrix m;
    std::memcpy(m.data(), SoftGlState.modelview[SoftGlState.modelviewDepth], sizeof m);
    return m;
}

// The listed entries, every other entry 0.
Matrix Sparse(const std::map<int, Fixed16>& entries) {
    // The braces zero the array; without them the unlisted entries would be indeterminate.
    Matrix m{};
    for (const auto& [index, value] : entries) m[index] = value;
    return m;
}

// Entries are 16.16 fixed point, so 65536 is 1.0. They run row by row: 0, 5, 10 and 15 are the
// diagonal, and 3, 7 and 11 hold the translation.
const Matrix kIdentity = Sparse({{0, 65536}, {5, 65536}, {10, 65536}, {15, 65536}});

void SetProjection(const Matrix& m) {
    std::memcpy(SoftGlState.projection, m.data(), sizeof SoftGlState.projection);
}

TEST(SoftGlMatrices, ProjectionEntries) {
    SoftGl::SetOrthoProjection(0, 320, 240, 0, -1.0f, 1.0f);
    // 2/320 is 409.6 in 16.16 and -2/240 is -546.13; both lose their fraction towards zero.
    EXPECT_EQ(Projection(),
              Sparse({{0, 409}, {3, -65536}, {5, -546}, {7, 65536}, {10, -65536}, {15, 65536}}));
    SoftGl::SetPerspectiveProjection(45.0f, 320.0f / 240.0f, 1.0f, 100.0f);
    // Entry 0 is entry 5 divided by the aspect: 158736 * 3/4 = 119052. The exact cotangent of 22.5
    // degrees would give about 158218, so a change to the sine table shows up here. Entry 10 is
    // -101/99 and entry 11 is -200/99.
    EXPECT_EQ(Projection(), Sparse({{0, 119052}, {5, 158736}, {10, -66859}, {11, -132395}, {14, -65536}}));
    SoftGl::SetFrustumProjection(-1, 1, -1, 1, 1, 10);
    EXPECT_EQ(Projection(), Sparse({{0, 65536}, {5, 65536}, {10, -80099}, {11, -145635}, {14, -65536}}));
}

TEST(SoftGlMatrices, PerspectiveFallsBackToTheIdentity) {
    struct Case {
        float fovy, aspect, nearZ, farZ;
        bool identity;
    };
    const Case cases[] = {
        {45, 1, 5, 5, true},                                // near = far
        {45, 0, 1, 100, true},                              // aspect 0
        {0, 1, 1, 100, true},                               // table sine 0
        {0.17f, 1, 1, 100, true}, {360, 1, 1, 100, false},  // the half angle stays just under pi
    };
    for (const Case& c : cases) {
        // Puts a matrix other than the identity in place first, so a call that merely did nothing
        // would fail the identity cases.
        SoftGl::SetOrthoProjection(0, 320, 240, 0, -1, 1);
        SoftGl::SetPerspectiveProjection(c.fovy, c.aspect, c.nearZ, c.farZ);
        EXPECT_EQ(Projection() == kIdentity, c.identity) << c.fovy << " " << c.aspect << " " << c.nearZ;
    }
}

// Each call has one pair of equal bounds, which would make a divisor 0. Unlike
// SetPerspectiveProjection, which loads the identity when near equals far, these setters keep the
// previous matrix.
TEST(SoftGlMatrices, EmptyBoxesLeaveTheProjectionAlone) {
    SoftGl::SetPerspectiveProjection(45, 1, 1, 100);
    const Matrix before = Projection();
    SoftGl::SetOrthoProjection(10, 10, 240, 0, -1, 1);
    SoftGl::SetOrthoProjection(0, 320, 5, 5, -1, 1);
    SoftGl::SetOrthoProjection(0, 320, 240, 0, 2, 2);
    SoftGl::SetFrustumProjection(1, 1, -1, 1, 1, 10);
    SoftGl::SetFrustumProjection(-1, 1, 3, 3, 1, 10);
    SoftGl::SetFrustumProjection(-1, 1, -1, 1, 4, 4);
    EXPECT_EQ(Projection(), before);
    Matrix out = kIdentity;
    // The builder reports the empty box by returning null and must not have written to the output
    // by then.
    EXPECT_EQ(BuildOrthoMatrix(out.data(), 0, 0, 0, 65536, 0, 65536), nullptr);
    EXPECT_EQ(out, kIdentity);
}

TEST(SoftGlMatrices, LookAtReplacesTheCurrentMatrix) {
    SoftGl::SetPerspectiveProjection(45, 1, 1, 100);
    SoftGl::LoadIdentity();
    // A scale and a translation that would show in the result if LookAt multiplied the current
    // matrix instead of replacing it.
    SoftGl::MultMatrix(std::array<float, 16>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 7, 7, 1}.data());
    SoftGl::LookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
    // The fixed-point unit vectors come out slightly short of 65536. Entry 11 is the eye distance
    // times that shortened row: -5 * 65530 = -327650.
    EXPECT_EQ(Current(), Sparse({{0, 65535}, {5, 65529}, {10, 65530}, {11, -327650}, {15, 65536}}));
    SoftGl::LookAt(1, 2, 3, 1, 2, 3, 0, 1, 0);
    // With the eye on the centre there is no viewing direction, so the three axis rows are all
    // zero and only entry 15 remains.
    EXPECT_EQ(Current(), Sparse({{15, 65536}}));
}

TEST(SoftGlMatrices, MultMatrixTakesColumnOrder) {
    SoftGl::LoadIdentity();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    SoftGl::MultMatrix(identity);
    EXPECT_EQ(Current(), kIdentity);
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    SoftGl::MultMatrix(translation);
    // The input's elements 12, 13 and 14 land in entries 3, 7 and 11, so the matrix is transposed
    // on the way in.
    EXPECT_EQ(
        Current(),
        Sparse({{0, 65536}, {3, 65536}, {5, 65536}, {7, 131072}, {10, 65536}, {11, 196608}, {15, 65536}}));
    // current = current x M: a scale after the translation scales the
    // points first, so the translation column stays.
    const float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    SoftGl::MultMatrix(scale);
    EXPECT_EQ(Current()[0], 131072);
    // Multiplying in the other order would have doubled this to 131072.
    EXPECT_EQ(Current()[3], 65536);
}

TEST(SoftGlMatrices, StackPushesPopsAndRefusesToOverflow) {
    while (SoftGlState.modelviewDepth > 0) SoftGl::PopMatrix();
    SoftGl::LoadIdentity();
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    SoftGl::MultMatrix(translation);
    const Matrix bottom = Current();

    SoftGl::PopMatrix();  // at depth 0: nothing
    EXPECT_EQ(SoftGlState.modelviewDepth, 0);
    EXPECT_EQ(Current(), bottom);

    SoftGl::PushMatrix();
    EXPECT_EQ(SoftGlState.modelviewDepth, 1);
    EXPECT_EQ(Current(), bottom);
    // Changes the upper slot only; the pop must bring back the untouched copy below it.
    SoftGl::LoadIdentity();
    SoftGl::PopMatrix();
    EXPECT_EQ(Current(), bottom);

    // The stack has 16 slots, so from depth 0 the first 15 pushes succeed and the other five
    // change nothing.
    for (int i = 0; i < 20; ++i) SoftGl::PushMatrix();
    EXPECT_EQ(SoftGlState.modelviewDepth, 15);
    EXPECT_EQ(Current(), bottom);
    // Fifteen pops reach the bottom again, which shows that the refused pushes were not counted.
    for (int i = 0; i < 15; ++i) SoftGl::PopMatrix();
    EXPECT_EQ(SoftGlState.modelviewDepth, 0);
}

TEST(SoftGlMatrices, CombinedMatrixScalesRowsByTheProjection) {
    // combined is formed when a list is drawn: projection on the left.
    std::vector<std::uint16_t> colour(64);
    std::vector<std::int16_t> depth(64);
    SoftGl::Init(colour.data(), depth.data(), 8, 8);
    while (SoftGlState.modelviewDepth > 0) SoftGl::PopMatrix();
    Matrix modelview;
    for (int i = 0; i < 16; ++i) modelview[i] = (i + 1) * 1000;
    // Slot 0 is the current one, because the loop above has popped the stack to the bottom.
    std::memcpy(SoftGlState.modelview[0], modelview.data(), sizeof modelview);
    SetProjection(Sparse({{0, 131072}, {5, 131072}, {10, 131072}, {15, 65536}}));
    SoftGlList list;
    list.vertices.Append(SoftGlVertex{});
    for (int i = 0; i < 3; ++i) list.indices.Append(0);
    SoftGl::DrawList(list);
    // A projection on the left scales rows: entry 3 goes from 4000 to 8000 and entry 12 stays
    // 13000. On the right it would scale columns, giving 4000 and 26000.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(SoftGlState.combined[i], i < 12 ? 2 * modelview[i] : modelview[i]) << i;

    // The second draw must form the product again rather than keep the doubled one.
    SetProjection(kIdentity);
    SoftGl::DrawList(list);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SoftGlState.combined[i], modelview[i]) << i;
}

}  // namespace
