// Random triangles filled by the drawers and by Mesa into RGB565 buffers:
// the same pixels covered, except samples lying exactly on an edge, and the
// same colours within one step per channel.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "MesaReference.h"
#include "Rgb565Difference.h"
#include "softrender/SoftGlState.h"
#include "softrender/SpanShader.h"

namespace {

// softpipe rasterizes exactly what it is given; llvmpipe's large-triangle
// set-up moves samples a thousandth of a pixel from an edge across it. Set
// before the first context of the program is made.
const int kSoftpipe = setenv("GALLIUM_DRIVER", "softpipe", 0);

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class MesaDrawerTest : public ::testing::Test {
protected:
    OSMesaContext context = nullptr;
    std::vector<std::uint16_t> mesa = std::vector<std::uint16_t>(kWidth * kHeight);
    std::vector<std::uint16_t> ours = std::vector<std::uint16_t>(kWidth * kHeight);
    std::vector<std::int16_t> depth = std::vector<std::int16_t>(kWidth * kHeight);

    void SetUp() override {
        context = OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(OSMesaMakeCurrent(context, mesa.data(), GL_UNSIGNED_SHORT_5_6_5, kWidth, kHeight));
        // A 512 x 512 view whose top rows are the buffer, rows downwards: its
        // scales are powers of two, so Mesa transforms our positions exactly.
        glViewport(0, kHeight - 512, 512, 512);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 512, 512, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
        glShadeModel(GL_SMOOTH);
        SoftGlState.colourBuffer = ours.data();
        SoftGlState.depthBuffer = depth.data();
        SoftGlState.width = kWidth;
        SoftGlState.rasterizer.SetClipRect(0, 0, kWidth, kHeight);
        SoftGlState.rasterizer.subdivide = false;
    }
    void TearDown() override {
        if (context != nullptr) OSMesaDestroyContext(context);
        SoftGlState.colourBuffer = nullptr;
        SoftGlState.depthBuffer = nullptr;
    }

    // Mesa samples pixel centres, we sample pixel corners: its vertices are
    // moved by half a pixel. Colours from slots 0 to 2.
    void DrawMesa(const ClipVertex* v, bool coloured) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; ++i) {
            if (coloured) {
                glColor3f(v[i].v[0] / 65536.0f, v[i].v[1] / 65536.0f, v[i].v[2] / 65536.0f);
            } else {
                glColor3f(1, 1, 1);
            }
            glVertex2f(v[i].x / 16.0f + 0.5f, v[i].y / 16.0f + 0.5f);
        }
        glEnd();
        glFinish();
    }
    std::uint16_t MesaPixel(int x, int y) const { return mesa[(kHeight - 1 - y) * kWidth + x]; }
};

bool OnAnEdge(const ClipVertex* v, int x, int y) {
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& a = v[i];
        const ClipVertex& b = v[(i + 1) % 3];
        const std::int64_t cross =
            std::int64_t{b.x - a.x} * (16 * y - a.y) - std::int64_t{b.y - a.y} * (16 * x - a.x);
        if (cross == 0) return true;
    }
    return false;
}

TEST_F(MesaDrawerTest, RandomTrianglesCoverageAndColours) {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> px(-400, 16 * kWidth + 400), py(-400, 16 * kHeight + 400);
    std::uniform_int_distribution<int> channel(0, 0x10000);
    int compared = 0;
    for (int t = 0; t < 60; ++t) {
        SCOPED_TRACE(t);
        ClipVertex v[3] = {};
        for (ClipVertex& c : v) {
            c.x = px(random);
            c.y = py(random);
            // Small triangles as well as large ones.
            if (t % 2 == 1) {
                c.x = v[0].x + (c.x % 320);
                c.y = v[0].y + (c.y % 320);
            }
            for (int k = 0; k < 3; ++k) c.v[k] = channel(random);
        }
        const std::int32_t area =
            (v[2].y - v[0].y) * (v[0].x - v[1].x) - (v[0].y - v[1].y) * (v[2].x - v[0].x);
        if (area < 0) std::swap(v[1], v[2]);

        std::fill(ours.begin(), ours.end(), 0);
        SoftGlState.rasterizer.DrawTriangleTemplate<SpanShader<0, 0, 0, 0, 0>>(v[0], v[1], v[2]);
        DrawMesa(v, false);
        const std::vector<std::uint16_t> covered = ours;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (OnAnEdge(v, x, y)) continue;
                ASSERT_EQ(covered[y * kWidth + x] != 0, MesaPixel(x, y) != 0)
                    << x << "," << y << " in " << v[0].x << "," << v[0].y << " " << v[1].x << "," << v[1].y
                    << " " << v[2].x << "," << v[2].y;
            }
        }

        std::fill(ours.begin(), ours.end(), 0);
        SoftGlState.rasterizer.DrawTriangleTemplate<SpanShader<0, 0, 1, 0, 0>>(v[0], v[1], v[2]);
        DrawMesa(v, true);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (covered[y * kWidth + x] == 0 || MesaPixel(x, y) == 0 || OnAnEdge(v, x, y)) continue;
                ASSERT_LE(ChannelDifference(ours[y * kWidth + x], MesaPixel(x, y)), 1)
                    << x << "," << y << " ours " << ours[y * kWidth + x] << " Mesa " << MesaPixel(x, y);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

// Texture coordinate of slot k at the sample of pixel (x, y), interpolated
// exactly in screen space.
double Exact(const ClipVertex* v, int k, int x, int y) {
    const double ax = v[0].x, ay = v[0].y, bx = v[1].x - ax, by = v[1].y - ay, cx = v[2].x - ax,
                 cy = v[2].y - ay;
    const double px = 16.0 * x - ax, py = 16.0 * y - ay;
    const double det = bx * cy - cx * by;
    const double s = (px * cy - cx * py) / det, t = (bx * py - px * by) / det;
    return (v[0].v[k] + s * (v[1].v[k] - v[0].v[k]) + t * (v[2].v[k] - v[0].v[k])) / 65536.0;
}

// Nearest texels, modulated by the vertex colour, keyed texels left out
// (Mesa: alpha 0 and the alpha test).
class MesaTexturedTest : public MesaDrawerTest {
protected:
    static constexpr int kSize = 16;
    static constexpr std::uint16_t kKey = 0xF81F;
    std::vector<std::uint16_t> texels = std::vector<std::uint16_t>(kSize * kSize);
    GLuint name = 0;

    void SetUp() override {
        MesaDrawerTest::SetUp();
        std::mt19937 random(7);
        for (std::uint16_t& t : texels) t = random() % 5 == 0 ? kKey : static_cast<std::uint16_t>(random());
        name = UploadRgb565Texture(texels, kSize, kKey);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
        glAlphaFunc(GL_GREATER, 0.5f);
        glEnable(GL_ALPHA_TEST);
        SoftGlState.texture = texels.data();
        SoftGlState.textureWidth = kSize;
        SoftGlState.textureHeight = kSize;
        SoftGlState.colourKey = kKey;
        SoftGlState.colourKeyEnabled = 1;
        std::fill(ours.begin(), ours.end(), 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        glDeleteTextures(1, &name);
        SoftGlState.texture = nullptr;
        MesaDrawerTest::TearDown();
    }

    // Draws the triangle (counter-clockwise on screen) into both buffers, as
    // slots 0 and 1 the texture coordinates, 2 to 4 the colour.
    void Draw(const ClipVertex (&v)[3]) {
        SoftGlState.rasterizer.DrawTriangleTemplate<SpanShader<0, 1, 1, 0, 0>>(v[0], v[1], v[2]);
        glBegin(GL_TRIANGLES);
        for (const ClipVertex& c : v) {
            glColor3f(c.v[2] / 65536.0f, c.v[3] / 65536.0f, c.v[4] / 65536.0f);
            glTexCoord2f(c.v[0] / 65536.0f, c.v[1] / 65536.0f);
            glVertex2f(c.x / 16.0f + 0.5f, c.y / 16.0f + 0.5f);
        }
        glEnd();
        glFinish();
    }
    // The pixels inside v, away from its edges and from texel boundaries,
    // that differ from Mesa's by more than one step per channel; compared
    // counts the pixels looked at.
    int Mismatches(const ClipVertex (&v)[3], int& compared) {
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (OnAnEdge(v, x, y)) continue;
                // Samples close to a texel boundary may fall either way.
                const double s = Exact(v, 0, x, y) * kSize, r = Exact(v, 1, x, y) * kSize;
                if (std::abs(s - std::round(s)) < 0.1 || std::abs(r - std::round(r)) < 0.1) continue;
                const std::uint16_t mine = ours[y * kWidth + x], theirs = MesaPixel(x, y);
                if (ChannelDifference(mine, theirs) > 1) {
                    ADD_FAILURE_AT(__FILE__, __LINE__)
                        << x << "," << y << " ours " << mine << " Mesa " << theirs;
                    if (++mismatches > 10) return mismatches;
                }
                // A modulated black pixel is indistinguishable from none.
                if (mine != 0 && theirs != 0) ++compared;
            }
        }
        return mismatches;
    }
};

TEST_F(MesaTexturedTest, TexturedKeyedModulatedTriangles) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, 16 * 200), uv(-0x10000, 0x20000), channel(0, 0x10000);
    int compared = 0;
    for (int t = 0; t < 30; ++t) {
        SCOPED_TRACE(t);
        ClipVertex v[3] = {};
        for (ClipVertex& c : v) {
            c.x = position(random);
            c.y = position(random) * 3 / 4;
            c.v[0] = uv(random);
            c.v[1] = uv(random);
            for (int k = 2; k < 5; ++k) c.v[k] = channel(random);
        }
        const std::int32_t area =
            (v[2].y - v[0].y) * (v[0].x - v[1].x) - (v[0].y - v[1].y) * (v[2].x - v[0].x);
        if (area < 0) std::swap(v[1], v[2]);
        std::fill(ours.begin(), ours.end(), 0);
        glClear(GL_COLOR_BUFFER_BIT);
        Draw(v);
        ASSERT_EQ(Mismatches(v, compared), 0);
    }
    EXPECT_GT(compared, 1000);
}

// A quad over the whole screen with the texture repeated 19 x 13 times: the
// texture coordinates must not drift across either triangle, nor differ
// along the diagonal that they share.
TEST_F(MesaTexturedTest, ScreenSizedQuadHasNoDriftAndNoSeam) {
    const auto corner = [](int x, int y) {
        ClipVertex c{};
        c.x = 16 * x;
        c.y = 16 * y;
        c.v[0] = x * 19 * 65536 / 320;
        c.v[1] = y * 13 * 65536 / 240;
        c.v[2] = c.v[3] = c.v[4] = 0x10000;
        return c;
    };
    const ClipVertex a = corner(0, 0), b = corner(0, 240), c = corner(320, 240), d = corner(320, 0);
    const ClipVertex lower[3] = {a, b, c}, upper[3] = {a, c, d};
    Draw(lower);
    Draw(upper);
    int compared = 0;
    EXPECT_EQ(Mismatches(lower, compared), 0);
    EXPECT_EQ(Mismatches(upper, compared), 0);
    EXPECT_GT(compared, 40000);
}

// Depth over a screen-sized triangle, as a ground plane seen from above
// draws it: every pixel within one unit of the plane through the corners.
TEST_F(MesaDrawerTest, ScreenSizedDepthFollowsThePlane) {
    ClipVertex v[3] = {};
    v[1].y = 16 * 240;
    v[2].x = 16 * 320;
    v[2].y = 16 * 240;
    v[0].z = 0;
    v[1].z = 16000 << 16;
    v[2].z = 1000 << 16;
    std::fill(depth.begin(), depth.end(), std::int16_t{32767});
    SoftGlState.rasterizer.DrawTriangleTemplate<SpanShader<0, 0, 0, 0, 1>>(v[0], v[1], v[2]);
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (16 * x > 16 * 320 * y / 240 || OnAnEdge(v, x, y)) continue;
            // The plane z = 16000 y / 240 - 15000 x / 320 at the pixel's corner.
            const double exact = 16000.0 * y / 240 + (1000.0 - 16000.0) * x / 320;
            worst = std::max(worst, static_cast<int>(std::abs(depth[y * kWidth + x] - std::floor(exact))));
        }
    }
    EXPECT_LE(worst, 1);
}

}  // namespace
