// The span shaders pixel by pixel, over all 32 types.
#include "softrender/SpanShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SpanTestBuffers.h"
#include "softrender/TriangleDrawer.h"

namespace {

// Draws single spans through the SpanShader types into small colour and depth buffers and checks
// each pixel, depth and callback call against worked values. A fixture binds those buffers to the
// global SoftGlState before each test and unbinds them after it. The helper templates build a
// start record and a step record, call DrawSpan and look at the buffers, and two macros run them
// over the whole list of types. The sliver tests work one level higher: they bind full-screen
// buffers themselves and send triangles through the rasterizer to see which depths reach the
// buffer.
constexpr int kWidth = 40;
constexpr int kTexWidth = 64;
constexpr int kTexHeight = 4;

// Addresses handed to the callback, in call order. It sits at namespace scope because the callback
// is a plain function with no access to the fixture.
std::vector<std::uint16_t*> written;
// Stores the colour unchanged, so a blended type using it should give the same picture as its
// opaque twin.
void RecordWrite(std::uint16_t* pixel, std::uint32_t colour) {
    written.push_back(pixel);
    *pixel = static_cast<std::uint16_t>(colour);
}

class SpanShaderTest : public ::testing::Test {
protected:
    std::vector<std::uint16_t> colour = std::vector<std::uint16_t>(kWidth * 2);
    // 0x7FFF is the largest value an entry can hold, so a fresh buffer rejects no pixel.
    std::vector<std::int16_t> depth = std::vector<std::int16_t>(kWidth * 2, 0x7FFF);
    std::vector<std::uint16_t> texture = std::vector<std::uint16_t>(kTexWidth * kTexHeight, 0xFFFF);

    void SetUp() override {
        // The state keeps raw data pointers, so the vectors may be refilled but not resized during
        // a test. This also turns the colour key on again after a test that switched it off.
        BindSpanBuffers(colour, depth, kWidth, texture, kTexWidth, kTexHeight, 0xF810);
        SoftGlState.pixelWrite = &RecordWrite;
        written.clear();
    }
    // The state outlives the fixture and would otherwise keep pointers into freed vectors.
    void TearDown() override { UnbindSpanBuffers(); }
};

// Full colour, light 200, texture at (0, 0), depth 5.
template <class S>
SpanValues Lit() {
    // Slots are packed in the order texture, colour, light, without gaps for what a type lacks.
    // Light is thus in slot 0 on its own, slot 3 after colour and slot 5 after texture and colour.
    SpanValues v{};
    v.z = 5 << 16;
    int k = 0;
    if (S::kTexture) k += 2;
    if (S::kColour) {
        v.v[k++] = 0x10000;
        v.v[k++] = 0x10000;
        v.v[k++] = 0x10000;
    }
    if (S::kLight) v.v[k] = 200 << 16;
    return v;
}

template <class S>
void CheckRowLengths(SpanShaderTest& t, std::vector<std::uint16_t>& colour,
                     std::vector<std::int16_t>& depth) {
    // The lengths cover negative and empty rows and both sides of 8 and 16. The longest, 17 pixels
    // from column 3, ends at column 19 and leaves untouched columns on both sides.
    for (int count : {-3, 0, 1, 7, 8, 9, 13, 16, 17}) {
        SCOPED_TRACE(count);
        std::fill(colour.begin(), colour.end(), 0);
        std::fill(depth.begin(), depth.end(), 0x7FFF);
        written.clear();
        const SpanValues start = Lit<S>();
        const SpanValues step{};
        S::DrawSpan(3, 1, start, &step, count);
        // Blended types go through the callback, except textured ones without colour, which store
        // the texel directly.
        const bool throughCallback = S::kBlend && !(S::kTexture && !S::kColour);
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 3 && x < 3 + count;
            EXPECT_EQ(colour[kWidth + x] != 0, inside) << x;
            // The span is drawn in row 1, so row 0 shows any write that lands a row too high.
            EXPECT_EQ(colour[x], 0);
            EXPECT_EQ(depth[kWidth + x] == (S::kDepth && inside ? 5 : 0x7FFF), true) << x;
        }
        // Without the max, a count of -3 would turn into a huge unsigned number.
        const std::size_t calls = throughCallback ? static_cast<std::size_t>(std::max(count, 0)) : 0;
        // A wrong size leaves this function at once, which keeps the loop below from indexing past
        // the end of the list.
        ASSERT_EQ(written.size(), calls);
        for (std::size_t i = 0; i < calls; ++i) EXPECT_EQ(written[i], &colour[kWidth + 3 + i]);
    }
    (void)t;
}

// An opaque type and its blended twin with a storing callback draw the same.
template <class Opaque, class Blended>
void CheckTwins(std::vector<std::uint16_t>& colour, std::vector<std::int16_t>& depth) {
    SpanValues start{}, step{};
    start.z = 3 << 16;
    // Depth grows by 3/16 a pixel from 3 against a buffer of 4. Pixel 10 is at 4.875, which
    // truncates to 4 and passes; pixel 11 is at 5.0625 and fails. Depth-tested types therefore
    // draw only part of the row.
    step.z = 0x3000;
    for (int k = 0; k < 8; ++k) {
        start.v[k] = 0x2000 * k + 0x1234;
        step.v[k] = 0x1111 * (k + 1);
    }
    // Light is the last varying. The ramp above would start it below 1.0, almost black, and hide
    // differences in colour.
    if (Opaque::kLight) start.v[Opaque::kVaryingCount - 1] = 100 << 16;
    std::vector<std::uint16_t> pictures[2];
    for (int pass = 0; pass < 2; ++pass) {
        std::fill(colour.begin(), colour.end(), 0x1111);
        // The first pass may have lowered these depths, so both passes need a fresh fill to start
        // alike.
        std::fill(depth.begin(), depth.end(), 4);
        (pass == 0 ? &Opaque::DrawSpan : &Blended::DrawSpan)(0, 0, start, &step, 37);
        pictures[pass] = colour;
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(SpanShaderTest, EveryTypeDrawsExactlyItsPixels) {
#define QVX_CHECK(B, T, C, L, D)                                          \
    {                                                                     \
        SCOPED_TRACE(#B #T #C #L#D);                                      \
        CheckRowLengths<SpanShader<B, T, C, L, D>>(*this, colour, depth); \
    }
    QVX_FOR_EACH_SPAN_SHADER(QVX_CHECK)
#undef QVX_CHECK
    for (int i = 0; i < kTexWidth * kTexHeight; ++i) texture[i] = static_cast<std::uint16_t>(i * 997);
    SoftGlState.colourKeyEnabled = 0;
// Runs only on the B == 0 entries, so each pair is compared once.
#define QVX_TWINS(B, T, C, L, D)                                                         \
    if (B == 0) {                                                                        \
        SCOPED_TRACE(#T #C #L#D);                                                        \
        CheckTwins<SpanShader<0, T, C, L, D>, SpanShader<1, T, C, L, D>>(colour, depth); \
    }
    QVX_FOR_EACH_SPAN_SHADER(QVX_TWINS)
#undef QVX_TWINS
}

template <class S>
std::uint16_t Pixel(std::initializer_list<int> slots, std::vector<std::uint16_t>& colour) {
    SpanValues v{};
    int k = 0;
    for (int s : slots) v.v[k++] = s;
    // A background that none of the expected values equals, so a pixel that was never written
    // fails the check.
    colour[0] = 0x5555;
    // The same record serves as start and step, since with one pixel the step cannot affect the
    // result.
    S::DrawSpan(0, 0, v, &v, 1);
    return colour[0];
}

TEST_F(SpanShaderTest, Colours) {
    EXPECT_EQ((Pixel<SpanShader<0, 0, 0, 0, 0>>({}, colour)), 0xFFFF);
    EXPECT_EQ((Pixel<SpanShader<0, 0, 1, 0, 0>>({0x10000, 0x10000, 0x10000}, colour)), 0xFFFF);
    // Half intensity truncates in each field: 15.5 to 15 and 31.5 to 31, which packs as 0x7BEF.
    EXPECT_EQ((Pixel<SpanShader<0, 0, 1, 0, 0>>({0x8000, 0x8000, 0x8000}, colour)), 0x7BEF);
    EXPECT_EQ((Pixel<SpanShader<0, 1, 1, 0, 0>>({0, 0, 0x10000, 0x10000, 0x10000}, colour)), 0xFFFF);
    EXPECT_EQ((Pixel<SpanShader<0, 1, 1, 1, 0>>({0, 0, 0x10000, 0x10000, 0x10000, 255 << 16}, colour)),
              0xF7DE);
    EXPECT_EQ((Pixel<SpanShader<0, 0, 0, 1, 0>>({255 << 16}, colour)), 0xFFFF);
    // Light 31 gives 31 >> 3 = 3 for red and blue and 31 >> 2 = 7 for green, packed as 0x18E3.
    EXPECT_EQ((Pixel<SpanShader<0, 0, 0, 1, 0>>({31 << 16}, colour)), 0x18E3);
    EXPECT_EQ((Pixel<SpanShader<0, 0, 0, 1, 0>>({-1}, colour)), 0x0000);
    EXPECT_EQ((Pixel<SpanShader<0, 0, 0, 1, 0>>({300 << 16}, colour)), 0xFFFF);
    // Textured without colour: the texel, light not applied, no callback.
    texture[kTexWidth * 3] = 0x1234;
    EXPECT_EQ((Pixel<SpanShader<1, 1, 0, 1, 0>>({0, 0, 10 << 16}, colour)), 0x1234);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ((Pixel<SpanShader<1, 0, 0, 0, 0>>({}, colour)), 0xFFFF);
    EXPECT_EQ(written.size(), 1u);
}

// Colour channels a little outside 0..1 at a triangle's corner stay black
// or white instead of spilling into the neighbouring fields.
TEST_F(SpanShaderTest, ColourChannelsAreClampedBeforePacking) {
    // Shifted down without a clamp, a small negative value becomes -1, with all its bits set, and
    // would come out bright instead of black.
    EXPECT_EQ((Pixel<SpanShader<0, 0, 1, 0, 0>>({-10, -10, -10}, colour)), 0x0000);
    EXPECT_EQ((Pixel<SpanShader<0, 0, 1, 0, 0>>({0x10010, 0x10010, 0x10010}, colour)), 0xFFFF);
    EXPECT_EQ((Pixel<SpanShader<0, 1, 1, 0, 0>>({0, 0, -10, -10, -10}, colour)), 0x0000);
    EXPECT_EQ((Pixel<SpanShader<0, 1, 1, 0, 0>>({0, 0, 0x10400, 0x10400, 0x10400}, colour)), 0xFFFF);
}

TEST_F(SpanShaderTest, TexelAddressing) {
    // Each texel holds its index plus one, so the colour drawn tells which texel was read.
    for (int i = 0; i < kTexWidth * kTexHeight; ++i) texture[i] = static_cast<std::uint16_t>(i + 1);
    using Tex = SpanShader<0, 1, 0, 0, 0>;
    EXPECT_EQ(Pixel<Tex>({0x10000, 0xFFFF}, colour), 1);
    // -0x4000 is -0.25, which wraps to 0.75 of 64 columns: column 48, value 49.
    EXPECT_EQ(Pixel<Tex>({-0x4000, 0xFFFF}, colour), 49);
    // Texture rows count from the bottom: coordinate 0 reads the last stored row, and 0xFFFF above
    // reads the first.
    EXPECT_EQ(Pixel<Tex>({0, 0}, colour), kTexWidth * (kTexHeight - 1) + 1);
}

TEST_F(SpanShaderTest, DepthAndKeyTests) {
    using S = SpanShader<0, 1, 0, 0, 1>;
    texture[kTexWidth * 3] = 0xF810;  // the key at (0, 0)
    texture[kTexWidth * 3 + 32] = 0x1234;
    SpanValues start{}, step{};
    start.z = 7 << 16;
    step.v[0] = 0x8000;  // the second pixel reads column 32
    depth[0] = 9;
    depth[1] = 7;
    S::DrawSpan(0, 0, start, &step, 2);
    EXPECT_EQ(colour[0], 0);  // keyed out, depth written anyway
    EXPECT_EQ(depth[0], 7);
    EXPECT_EQ(colour[1], 0x1234);  // equal depth drawn
    depth[1] = 6;
    colour[1] = 0;
    // Depth 7 now lies behind the stored 6, so neither colour nor depth may change.
    S::DrawSpan(0, 0, start, &step, 2);
    EXPECT_EQ(colour[1], 0);
    EXPECT_EQ(depth[1], 6);
    SoftGlState.colourKeyEnabled = 0;
    depth[0] = 9;
    S::DrawSpan(0, 0, start, &step, 1);
    EXPECT_EQ(colour[0], 0xF810);
}

// Depths held to the buffer's range 0..0x3FFF as GL holds fragment depth to
// 0..1: a value past 0x7FFF no longer wraps into a negative depth, and a
// negative one no longer passes every test and then fails every later one.
TEST_F(SpanShaderTest, DepthIsHeldToTheBufferRange) {
    using S = SpanShader<0, 0, 0, 0, 1>;
    struct Case {
        std::int32_t start, step;
    };
    // In the second case the depths run -20, -15, -10, -5, 0, 5 and so on, and the first four are
    // stored as 0. In the third, pixel 5 reaches 0x3FFF exactly and later ones stay there.
    for (const Case c : {Case{-3, 1}, Case{-20 << 16, 5 << 16}, Case{0x3FF0 << 16, 3 << 16},
                         Case{0x7FF0 << 16, 4 << 16}, Case{0x3FFE << 16, 0x1000 << 16}}) {
        SCOPED_TRACE(c.start);
        std::fill(depth.begin(), depth.end(), 0x7FFF);
        SpanValues start{}, step{};
        start.z = c.start;
        step.z = c.step;
        S::DrawSpan(0, 0, start, &step, 8);
        for (int x = 0; x < 8; ++x) {
            const std::int32_t z = c.start + x * c.step;
            EXPECT_EQ(depth[x], std::clamp(z >> 16, 0, 0x3FFF)) << x;
        }
    }
}

// A sliver whose gradients, from its small area, overshoot the depths of its
// corners by far: every depth it writes stays within the buffer's range.
TEST(SliverTriangle, WritesDepthsWithinTheBufferRange) {
    std::vector<std::uint16_t> colour(320 * 240);
    std::vector<std::int16_t> depth(320 * 240, 0x7FFF);
    SoftGlState.colourBuffer = colour.data();
    SoftGlState.depthBuffer = depth.data();
    SoftGlState.width = 320;
    swr::RasterizerSubdivAffine r;
    r.SetClipRect(0, 0, 320, 240);
    r.subdivide = false;
    // 28.4 corners, far, near, near.
    ClipVertex a{203, 1867, 0x3FFFFFFE, 0x10000, {}}, b{2206, 2103, 0, 0x10000, {}},
        c{4167, 2328, 0, 0x10000, {}};
    // The corners span about 248 pixels across but enclose only about 24 pixels of area, so the
    // depth gradients are very steep.
    r.DrawTriangleTemplate<SpanShader<0, 0, 0, 0, 1>>(a, b, c);
    int drawn = 0;
    for (int i = 0; i < 320 * 240; ++i) {
        // This type draws white, so a zero colour marks a pixel not drawn. Its depth is still
        // 0x7FFF and would fail the upper limit.
        if (colour[i] == 0) continue;
        ++drawn;
        EXPECT_GE(depth[i], 0) << i % 320 << ", " << i / 320;
        EXPECT_LE(depth[i], 0x3FFF) << i % 320 << ", " << i / 320;
    }
    // Keeps the test from passing because nothing was drawn.
    EXPECT_GT(drawn, 20);
    SoftGlState.colourBuffer = nullptr;
    SoftGlState.depthBuffer = nullptr;
}

// Slivers whose corners all lie behind a wall: no pixel of theirs shows
// through it, on the affine path and on the perspective one, however far
// their rounded gradients carry a row's depths.
TEST(SliverTriangle, BehindAWallStaysHidden) {
    std::vector<std::uint16_t> colour(320 * 240);
    std::vector<std::int16_t> depth(320 * 240);
    SoftGlState.colourBuffer = colour.data();
    SoftGlState.depthBuffer = depth.data();
    SoftGlState.width = 320;
    swr::RasterizerSubdivAffine r;
    r.SetClipRect(0, 0, 320, 240);
    r.maxAffineWidth = 16;
    r.maxAffineHeight = 16;
    constexpr std::int16_t kWall = 0x2000;
    // Their upper halves are 0x2800 and 0x3FFF, both larger, and so farther, than the wall's
    // 0x2000.
    constexpr std::int32_t kNear = 0x28000000, kFar = 0x3FFFFFFE;  // both behind the wall
    struct Case {
        ClipVertex a, b, c;
    };
    const Case cases[] = {
        {{713, 3425, kFar, 0x10000, {}}, {4133, 1449, kFar, 0x10000, {}}, {2415, 2440, kNear, 0x10000, {}}},
        {{1849, 1335, kNear, 0x10000, {}}, {2397, 2127, kNear, 0x10000, {}}, {2923, 2883, kFar, 0x10000, {}}},
        {{3143, 3647, kNear, 0x10000, {}}, {1659, 153, kNear, 0x10000, {}}, {2398, 1897, kFar, 0x10000, {}}},
        {{3107, 30, kFar, 0x10000, {}}, {744, 2734, kNear, 0x10000, {}}, {1926, 1383, kNear, 0x10000, {}}},
        {{2359, 2791, kFar, 0x10000, {}}, {365, 1831, kFar, 0x10000, {}}, {1349, 2307, kNear, 0x10000, {}}},
    };
    // Each sliver is wider than the 16-pixel affine limit set above, so the second round does not
    // fall back to the affine path.
    for (const bool subdivide : {false, true}) {
        r.subdivide = subdivide;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.a.x) + (subdivide ? " perspective" : " affine"));
            std::fill(colour.begin(), colour.end(), 0);
            std::fill(depth.begin(), depth.end(), kWall);
            r.DrawTriangleTemplate<SpanShader<0, 0, 0, 0, 1>>(c.a, c.b, c.c);
            EXPECT_EQ(std::count(colour.begin(), colour.end(), 0), 320 * 240);
            // The same sliver is drawn again with the wall gone, since a triangle covering no
            // pixels would also have passed the check above.
            std::fill(depth.begin(), depth.end(), 0x7FFF);
            r.DrawTriangleTemplate<SpanShader<0, 0, 0, 0, 1>>(c.a, c.b, c.c);
            EXPECT_GT(std::count(colour.begin(), colour.end(), 0xFFFF), 0) << "the sliver is drawn at all";
        }
    }
    SoftGlState.colourBuffer = nullptr;
    SoftGlState.depthBuffer = nullptr;
}

}  // namespace
