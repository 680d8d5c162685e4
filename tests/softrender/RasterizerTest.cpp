// The rasterizer's clip rectangle, its made state and its shader bindings.
#include "softrender/Rasterizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordingRasterizer.h"
#include "softrender/SpanShader.h"

namespace {

using swr::RasterizerSubdivAffine;
using swr::RasterizerTemplateShaderBase;

TEST(Rasterizer, ClipRectangleIsClampedAtZeroOnly) {
    struct Case {
        int x, y, w, h;
        int minX, minY, maxX, maxY;
    };
    // The maximum comes from the position as given, before clamping: -8 + 20 = 12, not 0 + 20. It
    // is itself kept at zero or above, so 5 - 10 gives 0, while large sizes such as 5010 pass
    // unchanged.
    const Case cases[] = {
        {-8, -4, 20, 10, 0, 0, 12, 6},
        {0, 0, 320, 240, 0, 0, 320, 240},  // column 319 and row 239 are the last inside
        {5, 5, -10, 3, 5, 5, 0, 8},        // maximum below minimum: empty
        {10, 20, 5000, 7000, 10, 20, 5010, 7020},
    };
    for (const Case& c : cases) {
        RasterizerSubdivAffine r;
        r.SetClipRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(r.clipMinX, c.minX) << c.x;
        EXPECT_EQ(r.clipMinY, c.minY) << c.y;
        EXPECT_EQ(r.clipMaxX, c.maxX) << c.w;
        EXPECT_EQ(r.clipMaxY, c.maxY) << c.h;
    }
}

// The maxima are exclusive, so a rectangle of four zeros holds no pixel until SetClipRect is
// called.
TEST(Rasterizer, MadeStateBindsNothingAndAdmitsNoPixel) {
    RasterizerSubdivAffine r;
    EXPECT_EQ(r.clipMinX, 0);
    EXPECT_EQ(r.clipMinY, 0);
    EXPECT_EQ(r.clipMaxX, 0);
    EXPECT_EQ(r.clipMaxY, 0);
    EXPECT_EQ(r.rowOffset, 0);
    EXPECT_EQ(r.rowMask, 0);
    EXPECT_EQ(r.varyingCount, 0);
    EXPECT_EQ(r.lineDrawer, nullptr);
    EXPECT_EQ(r.pointDrawer, nullptr);
    EXPECT_EQ(r.triangleDrawer, nullptr);
    EXPECT_TRUE(r.subdivide);
    EXPECT_EQ(r.maxAffineWidth, 0);
    EXPECT_EQ(r.maxAffineHeight, 0);
    // Unbound drawing operations return at once.
    const ClipVertex v{};
    // All three drawer pointers are null here, so each call has to test its pointer before using
    // it.
    r.DrawTriangle(v, v, v);
    r.DrawLine(v, v);
    r.DrawPoint(v);
}

// Line and point drawers are members of the base class and the triangle drawer of the derived one,
// hence the different qualifiers. All three must be instances for the same shader S.
template <class S>
void ExpectBound(const RasterizerSubdivAffine& r, std::int32_t varyings) {
    EXPECT_EQ(r.varyingCount, varyings);
    EXPECT_TRUE(r.lineDrawer == &RasterizerTemplateShaderBase::DrawLineTemplate<S>);
    EXPECT_TRUE(r.pointDrawer == &RasterizerTemplateShaderBase::DrawPointTemplate<S>);
    EXPECT_TRUE(r.triangleDrawer == &RasterizerSubdivAffine::DrawTriangleTemplate<S>);
}

TEST(Rasterizer, SetShaderBindsAllDrawersOfOneShader) {
    RasterizerSubdivAffine r;
    r.SetClipRect(1, 2, 3, 4);
    r.SetShader<SpanShader<0, 1, 0, 0, 0>>();
    // Texture coordinates take two varyings, colours three and light one, so the three shaders
    // need 2, 6 and 0.
    ExpectBound<SpanShader<0, 1, 0, 0, 0>>(r, 2);
    r.SetShader<SpanShader<1, 1, 1, 1, 1>>();
    ExpectBound<SpanShader<1, 1, 1, 1, 1>>(r, 6);
    r.SetShader<SpanShader<1, 0, 0, 0, 1>>();
    ExpectBound<SpanShader<1, 0, 0, 0, 1>>(r, 0);
    // Binding leaves the clip rectangle and the affine switch alone.
    EXPECT_EQ(r.clipMaxX, 4);
    EXPECT_EQ(r.clipMaxY, 6);
    EXPECT_TRUE(r.subdivide);
}

TEST(Rasterizer, BaseSetShaderKeepsTheTriangleDrawer) {
    RasterizerSubdivAffine r;
    r.SetShader<SpanShader<0, 0, 1, 0, 0>>();
    // The qualified call picks the base version, which knows only lines and points. The triangle
    // drawer therefore stays on the earlier shader while varyingCount already follows the new one.
    r.RasterizerTemplateShaderBase::SetShader<SpanShader<1, 1, 0, 0, 0>>();
    EXPECT_EQ(r.varyingCount, 2);
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // argument.
    EXPECT_TRUE((r.lineDrawer == &RasterizerTemplateShaderBase::DrawLineTemplate<SpanShader<1, 1, 0, 0, 0>>));
    EXPECT_TRUE(
        (r.pointDrawer == &RasterizerTemplateShaderBase::DrawPointTemplate<SpanShader<1, 1, 0, 0, 0>>));
    EXPECT_TRUE(
        (r.triangleDrawer == &RasterizerSubdivAffine::DrawTriangleTemplate<SpanShader<0, 0, 1, 0, 0>>));
}

}  // namespace

// A shader of the test's own whose drawers note the vertices they receive.
struct NotingShader {
    // Binding needs no more of the shader than this, since the specialisations below replace the
    // drawer bodies that would call a span function.
    static constexpr std::int32_t kVaryingCount = 1;
};
// Number of vertices, then the x of each in the order received. Each drawer overwrites it, so it
// describes the latest call only.
static std::vector<int> g_noted;

// These specialisations must come before SetShader<NotingShader> is used, which would otherwise
// instantiate the general drawers.
template <>
void swr::RasterizerTemplateShaderBase::DrawLineTemplate<NotingShader>(const ClipVertex& a,
                                                                       const ClipVertex& b) {
    g_noted = {2, a.x, b.x};
}
template <>
void swr::RasterizerTemplateShaderBase::DrawPointTemplate<NotingShader>(const ClipVertex& p) {
    g_noted = {1, p.x};
}
template <>
void swr::RasterizerSubdivAffine::DrawTriangleTemplate<NotingShader>(const ClipVertex& a, const ClipVertex& b,
                                                                     const ClipVertex& c) {
    g_noted = {3, a.x, b.x, c.x};
}

namespace {

TEST(Rasterizer, InterfaceForwardsToTheBoundDrawersInOrder) {
    swr::RasterizerSubdivAffine r;
    r.SetShader<NotingShader>();
    swr::IRasterizer* target = &r;  // as the geometry stage holds it
    ClipVertex a{}, b{}, c{};
    // Distinct x values make the argument order visible: DrawLine(c, a) must note 3 before 1.
    a.x = 1;
    b.x = 2;
    c.x = 3;
    target->DrawTriangle(a, b, c);
    EXPECT_EQ(g_noted, (std::vector<int>{3, 1, 2, 3}));
    target->DrawLine(c, a);
    EXPECT_EQ(g_noted, (std::vector<int>{2, 3, 1}));
    target->DrawPoint(b);
    EXPECT_EQ(g_noted, (std::vector<int>{1, 2}));
}

}  // namespace
