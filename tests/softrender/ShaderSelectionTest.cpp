// Shader selection and list drawing: which drawers and vertex shader each
// state binds, and which triangles of a list are sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SoftGlTestFixture.h"
#include "softrender/SpanShader.h"
#include "softrender/VertexStage.h"

namespace {

using ShaderSelection = SoftGlScreen;
using swr::RasterizerSubdivAffine;
using swr::RasterizerTemplateShaderBase;

// Writes nothing; selection depends only on the pointer being non-null.
void BlendStub(std::uint16_t*, std::uint32_t) {}

const std::uint16_t kTexels[4] = {1, 2, 3, 4};

// The three corners are always present and the indices cycle through them, so any count refers to
// existing vertices: 7 gives 0, 1, 2, 0, 1, 2, 0. The corners are white and span 10 units in
// 16.16.
SoftGlList TriangleList(int indexCount, int hasTexCoords, int hasColours, int hasNormals) {
    SoftGlList list;
    const SoftGlVertex corners[3] = {{0, 0, 0, 0, 0, 0, 65536, 65536, 65536, 0, 0},
                                     {0, 10 << 16, 0, 0, 0, 0, 65536, 65536, 65536, 0, 0},
                                     {10 << 16, 0, 0, 0, 0, 0, 65536, 65536, 65536, 0, 0}};
    for (const SoftGlVertex& v : corners) list.vertices.Append(v);
    for (int i = 0; i < indexCount; ++i) list.indices.Append(i % 3);
    list.hasTexCoords = hasTexCoords;
    list.hasColours = hasColours;
    list.hasNormals = hasNormals;
    return list;
}

// Compares the bound functions with the instances for these flags. D appears in the span shader
// alone, because the vertex shader has no depth parameter. With T, C and L all set the varying
// count is 2 + 3 + 1 = 6.
template <int B, int T, int C, int L, int D>
void ExpectSelected(const char* state) {
    using Span = SpanShader<B, T, C, L, D>;
    using Vertex = VertexShader<T, C, L>;
    const RasterizerSubdivAffine& r = SoftGlState.rasterizer;
    const GeometryStage& g = SoftGlState.geometry;
    EXPECT_EQ(r.varyingCount, 2 * T + 3 * C + L) << state;
    EXPECT_TRUE(r.lineDrawer == &RasterizerTemplateShaderBase::DrawLineTemplate<Span>) << state;
    EXPECT_TRUE(r.pointDrawer == &RasterizerTemplateShaderBase::DrawPointTemplate<Span>) << state;
    EXPECT_TRUE(r.triangleDrawer == &RasterizerSubdivAffine::DrawTriangleTemplate<Span>) << state;
    EXPECT_TRUE(g.processVertices == &GeometryStage::ProcessVertices<Vertex>) << state;
    EXPECT_TRUE(g.varyingCountFunction == &Vertex::VaryingCount) << state;
}

TEST_F(ShaderSelection, EveryStateSelectsItsShaderCombination) {
    // Each flag from the state that sets it: B the pixel writer, T list
    // texture coordinates and a bound texture, C list colours, L list
    // normals and the light switch, D 3D mode.
#define QVX_CHECK_SELECTION(B, T, C, L, D)                                            \
    {                                                                                 \
        SoftGl::SetPixelWriteFunc(B ? BlendStub : nullptr);                           \
        SoftGl::BindTexture(T ? kTexels : nullptr, 2, 2);                             \
        SoftGlState.lightEnabled = L;                                                 \
        SoftGl::Set3DMode(D);                                                         \
        SoftGl::DrawList(TriangleList(3, 1, C, 1));                                   \
        ExpectSelected<B, T, C, L, D>("B T C L D = " #B " " #T " " #C " " #L " " #D); \
    }
    QVX_FOR_EACH_SPAN_SHADER(QVX_CHECK_SELECTION)
#undef QVX_CHECK_SELECTION
    SoftGlState.lightEnabled = 0;
}

TEST_F(ShaderSelection, ListFlagsWithoutStateDrawPlainer) {
    // Texture coordinates with no texture bound draw untextured; normals
    // draw unlit while the light is off.
    SoftGl::DrawList(TriangleList(3, 1, 1, 1));
    // Only the colours survive: the other two list flags lack the state they depend on.
    ExpectSelected<0, 0, 1, 0, 0>("no texture, light off");
    SoftGl::BindTexture(kTexels, 2, 2);
    SoftGl::SetPixelWriteFunc(BlendStub);
    SoftGl::DrawList(TriangleList(3, 1, 0, 0));
    ExpectSelected<1, 1, 0, 0, 0>("textured fan, blended");
    // The texture stays bound from above, so removing the pixel writer changes only the blend
    // flag.
    SoftGl::SetPixelWriteFunc(nullptr);
    SoftGl::DrawList(TriangleList(3, 1, 0, 0));
    ExpectSelected<0, 1, 0, 0, 0>("textured fan, opaque");
}

TEST_F(ShaderSelection, TextureWithoutTexelsDrawsUntextured) {
    // Texels given with a side below 1 are no texture: the fan is drawn
    // white, and no texel is read.
    struct Case {
        std::int32_t width, height;
    };
    // Zero and negative sides are tried in either position, with a valid texel pointer each time,
    // so the size alone must rule the texture out.
    for (const Case c : {Case{0, 2}, Case{2, 0}, Case{0, 0}, Case{-2, 2}, Case{2, -1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SoftGl::BindTexture(kTexels, c.width, c.height);
        SoftGl::DrawList(TriangleList(3, 1, 0, 0));
        ExpectSelected<0, 0, 0, 0, 0>("texture without texels");
        // Draws once through the real rasterizer to get pixels, then puts the recorder back for
        // the next case. The buffer is cleared in between so that white from an earlier case can't
        // satisfy the check.
        SoftGlState.geometry.rasterizer = &SoftGlState.rasterizer;
        std::fill(colour.begin(), colour.end(), 0);
        SoftGl::DrawList(TriangleList(3, 1, 0, 0));
        SoftGlState.geometry.rasterizer = &recorder;
        // Pixel (2, 2) lies well inside the triangle of side 10, and 0xFFFF is white in RGB565.
        EXPECT_EQ(colour[2 * kWidth + 2], 0xFFFF);
    }
}

TEST_F(ShaderSelection, EmptyListBindsAndComputesNothing) {
    SoftGl::DrawList(TriangleList(3, 1, 0, 0));  // binds the opaque untextured shader
    const Fixed16 before = SoftGlState.combined[0];
    SoftGl::LoadIdentity();
    SoftGl::SetPixelWriteFunc(BlendStub);
    // The matrix and the pixel writer have changed since the last draw, but an empty list must
    // return before acting on either, leaving the opaque drawers and the old combined matrix.
    SoftGl::DrawList(TriangleList(0, 1, 1, 0));
    ExpectSelected<0, 0, 0, 0, 0>("after an empty list");
    EXPECT_EQ(SoftGlState.combined[0], before);
}

TEST_F(ShaderSelection, WholeTrianglesOfTheListAreSent) {
    struct Case {
        int indices;
        std::size_t triangles;
    };
    // Left-over indices are dropped: 7 indices make two triangles and the last index is ignored.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{7, 2}, Case{9, 3}}) {
        recorder.drawn.clear();
        // Zeroed so that the check below shows the matrix was computed again by this very draw.
        SoftGlState.combined[0] = 0;
        const SoftGlList list = TriangleList(c.indices, 0, 1, 0);
        SoftGl::DrawList(list);
        EXPECT_EQ(recorder.drawn.size(), c.triangles) << c.indices;
        // Selection, stream and combined matrix are set even with no triangle.
        ExpectSelected<0, 0, 1, 0, 0>("short list");
        // The stream points at the list's own vertices, not at a copy, so the list must outlive
        // any use of the stream.
        EXPECT_EQ(SoftGlState.geometry.streams[0].base, list.vertices.data);
        EXPECT_EQ(SoftGlState.geometry.streams[0].stride, static_cast<std::int32_t>(sizeof(SoftGlVertex)));
        EXPECT_EQ(SoftGlState.combined[0], SoftGlState.projection[0]);
    }
}

TEST_F(ShaderSelection, DrawListsRunsTheNumberedListsInOrder) {
    SoftGl::AllocLists(3);
    for (int k = 0; k < 3; ++k) {
        SoftGlList list = TriangleList(3, 0, 0, 0);
        // Shifts each list 50 units further right, which lets the order of drawing be read from
        // the x of the recorded vertices.
        for (int i = 0; i < 3; ++i) list.vertices[i].x += (k * 50) << 16;
        SoftGlState.lists[k] = list;
    }
    // The second argument is a count, not a last number: zero or less draws nothing, and (1, 2)
    // below runs lists 1 and 2.
    SoftGl::DrawLists(0, 0);
    SoftGl::DrawLists(0, -2);
    EXPECT_TRUE(recorder.drawn.empty());
    SoftGl::DrawLists(1, 2);
    ASSERT_EQ(recorder.drawn.size(), 2u);
    EXPECT_LT(recorder.drawn[0].vertices[0].x, recorder.drawn[1].vertices[0].x);
}

}  // namespace
