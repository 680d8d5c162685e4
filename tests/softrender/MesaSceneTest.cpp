// Whole 2D scenes drawn through SoftGl into a 320 x 240 buffer and by Mesa's
// softpipe from the same floats; both pictures are written as PNGs into the
// test's scratch directory. Positions pass through Fixed16 on our side, so
// pixels along the edges may differ: nearly all must match within a step.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "MesaReference.h"
#include "Rgb565Difference.h"
#include "Rgb565Png.h"
#include "SoftGlTestFixture.h"
#include "support/Scratch.h"

namespace {

constexpr int kSceneWidth = 320;
constexpr int kSceneHeight = 240;

struct SceneVertex {
    float x, y, u, v;
    unsigned char r, g, b;
};

class MesaSceneTest : public SoftGlScreen {
protected:
    std::unique_ptr<MesaScreen> mesa;

    void SetUp() override {
        SoftGlScreen::SetUp();
        SoftGlState.geometry.rasterizer = &SoftGlState.rasterizer;
        mesa = std::make_unique<MesaScreen>();
        ASSERT_TRUE(mesa->ready());
    }
    void TearDown() override {
        mesa.reset();
        SoftGlScreen::TearDown();
    }

    // A fan through SoftGl and through Mesa, in either winding: the handheld
    // layer's 2D culls neither.
    void DrawFan(const std::vector<SceneVertex>& fan, bool textured, bool coloured) {
        PackedVertices packed;
        for (const SceneVertex& v : fan) {
            packed.Floats({v.x, v.y, v.u, v.v});
            if (coloured) packed.Bytes({v.r, v.g, v.b, 255});
        }
        SoftGl::DrawArrays(6, static_cast<int>(fan.size()), packed.data(), 0, 0, textured, coloured, 0);
        if (textured) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, coloured ? GL_MODULATE : GL_REPLACE);
        glBegin(GL_TRIANGLE_FAN);
        for (const SceneVertex& v : fan) {
            glColor3ub(coloured ? v.r : 255, coloured ? v.g : 255, coloured ? v.b : 255);
            glTexCoord2f(v.u, v.v);
            glVertex2f(v.x + 0.5f, v.y + 0.5f);
        }
        glEnd();
        glFinish();
    }

    void ExpectPicturesAgree(const std::string& name) {
        std::vector<std::uint16_t> flipped(kSceneWidth * kSceneHeight);
        for (int y = 0; y < kSceneHeight; ++y) {
            for (int x = 0; x < kSceneWidth; ++x) flipped[y * kSceneWidth + x] = mesa->Pixel(x, y);
        }
        const std::filesystem::path& scratch = qvxtest::ScratchDirectory();
        EXPECT_TRUE(WriteRgb565Png((scratch / (name + "-softgl.png")).string(), colour, kSceneWidth, kSceneHeight));
        EXPECT_TRUE(WriteRgb565Png((scratch / (name + "-mesa.png")).string(), flipped, kSceneWidth, kSceneHeight));
        int drawn = 0, differing = 0;
        for (int i = 0; i < kSceneWidth * kSceneHeight; ++i) {
            if (colour[i] == 0 && flipped[i] == 0) continue;
            ++drawn;
            differing += ChannelDifference(colour[i], flipped[i]) > 1;
        }
        EXPECT_GT(drawn, 2000);
        EXPECT_LT(differing, drawn / 25) << differing << " of " << drawn;
    }
};

TEST_F(MesaSceneTest, RotatedZoomedFrameAndColouredPolygon) {
    constexpr int kSize = 32;
    std::vector<std::uint16_t> texels(kSize * kSize);
    for (int row = 0; row < kSize; ++row) {
        for (int c = 0; c < kSize; ++c) {
            // Smooth bands, so that texel boundaries move colours by little.
            texels[row * kSize + c] = static_cast<std::uint16_t>((c / 2) << 11 | (row * 2) << 5 | 10);
        }
    }
    const GLuint name = UploadRgb565Texture(texels, kSize);
    SoftGl::BindTexture(texels.data(), kSize, kSize);

    // The frame turned by 30 degrees and zoomed 3 times about (110, 120).
    std::vector<SceneVertex> quad;
    const float c = std::cos(0.5236f) * 48, s = std::sin(0.5236f) * 48;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
        quad.push_back(
            {110 + k[0] * c - k[1] * s, 120 + k[0] * s + k[1] * c, (k[0] + 1) / 2, (1 - k[1]) / 2, 0, 0, 0});
    }
    DrawFan(quad, true, false);

    SoftGl::BindTexture(nullptr, 0, 0);
    std::vector<SceneVertex> polygon;
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2832f * i / 6;
        polygon.push_back({240 + 60 * std::cos(a), 120 + 60 * std::sin(a), 0, 0,
                           static_cast<unsigned char>(40 * i), static_cast<unsigned char>(255 - 40 * i),
                           128});
    }
    DrawFan(polygon, false, true);
    ExpectPicturesAgree("scene-2d");
    glDeleteTextures(1, &name);
}

// A textured cube, recorded into a display list and drawn turned and moved
// in 3D: perspective rows and the depth test against Mesa's.
TEST_F(MesaSceneTest, TexturedCubeFromADisplayList) {
    constexpr int kSize = 16;
    std::vector<std::uint16_t> texels(kSize * kSize);
    for (int row = 0; row < kSize; ++row) {
        // Neighbours one step apart: a texel boundary sampled either way stays
        // within the tolerance.
        for (int c = 0; c < kSize; ++c)
            texels[row * kSize + c] = static_cast<std::uint16_t>((c + 8) << 11 | (row + 20) << 5 | 20);
    }
    const GLuint name = UploadRgb565Texture(texels, kSize);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);

    // Each face as two triangles: corner signs and texture corners.
    std::vector<float> cube;
    const int faces[6][4][3] = {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
                                {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
                                {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
                                {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
                                {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},
                                {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : faces) {
        for (int k : {0, 1, 2, 0, 2, 3}) {
            cube.insert(cube.end(),
                        {float(face[k][0]), float(face[k][1]), float(face[k][2]), uv[k][0], uv[k][1]});
        }
    }
    // Turned by 30 degrees about y and 25 about x, 4 units in front of the eye.
    const float cy = std::cos(0.5236f), sy = std::sin(0.5236f), cx = std::cos(0.4363f),
                sx = std::sin(0.4363f);
    const float model[16] = {cy, sx * sy,  -cx * sy, 0, 0, cx, sx,    0,
                             sy, -sx * cy, cx * cy,  0, 0, 0,  -4.5f, 1};

    std::fill(depth.begin(), depth.end(), 0x7FFF);
    SoftGl::Set3DMode(1);
    SoftGl::SetCullFace(0);
    SoftGl::SetPerspectiveProjection(60, 320.0f / 240.0f, 1, 20);
    SoftGl::LoadIdentity();
    SoftGl::BindTexture(texels.data(), kSize, kSize);
    const std::int32_t list = SoftGl::AllocLists(1);
    SoftGl::BeginList(list);
    SoftGl::DrawArrays(4, 36, cube.data(), 1, 0, 1, 0, 0);
    SoftGl::EndList();
    SoftGl::PushMatrix();
    SoftGl::MultMatrix(model);
    SoftGl::DrawLists(list, 1);
    SoftGl::PopMatrix();

    // Half a pixel right and down in normalised device units.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1.0f / kSceneWidth, -1.0f / kSceneHeight, 0);
    const float f = 1.0f / std::tan(0.5236f);
    const float projection[16] = {f * 240 / 320, 0,  0, 0, 0,           f, 0, 0, 0, 0,
                                  -21.0f / 19,   -1, 0, 0, -40.0f / 19, 0};
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(model);
    glBegin(GL_TRIANGLES);
    for (std::size_t i = 0; i < cube.size(); i += 5) {
        glTexCoord2f(cube[i + 3], cube[i + 4]);
        glVertex3f(cube[i], cube[i + 1], cube[i + 2]);
    }
    glEnd();
    glFinish();
    ExpectPicturesAgree("cube-3d");
    glDeleteTextures(1, &name);
}

}  // namespace
