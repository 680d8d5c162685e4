// Objects drawn by the scene engine through SoftGl into the software screen,
// against Mesa's softpipe drawing the same triangles with OpenGL's own
// perspective and viewing transforms. Both pictures are written to the test's
// scratch folder (scene-ours.ppm, scene-mesa.ppm).
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "Rgb565Difference.h"
#include "scene3d/Corvane3D.h"

namespace {

// softpipe rasterizes exactly what it is given.
const int kSoftpipe = setenv("GALLIUM_DRIVER", "softpipe", 0);

constexpr int kSceneWidth = 320;
constexpr int kSceneHeight = 240;

struct SceneCorner {
    float x, y, z;
    std::uint32_t colour;
};

// Two quads at different depths and slants, each corner of its own colour.
const SceneCorner kCorners[] = {
    {-2, -1.5f, 0, 0x0000FF}, {2, -1.5f, -2, 0x00FF00}, {2, 1.5f, -2, 0xFF0000},
    {-2, -1.5f, 0, 0x0000FF}, {2, 1.5f, -2, 0xFF0000},  {-2, 1.5f, 0, 0xFFFFFF},
    {-1, -1, 1, 0x00FFFF},    {1, -1, 1, 0xFF00FF},     {0, 1.2f, 0.5f, 0xFFFF00},
};

void WritePpm(const std::string& path, const std::vector<std::uint16_t>& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kSceneWidth << " " << kSceneHeight << "\n255\n";
    for (std::uint16_t p : pixels) {
        out.put(static_cast<char>((p >> 11) << 3)).put(static_cast<char>(((p >> 5) & 63) << 2));
        out.put(static_cast<char>((p & 31) << 3));
    }
}

// Mesa's picture, rows from the top; its samples are moved to our pixel corners.
std::vector<std::uint16_t> MesaPicture(float fieldOfView, const float (&eye)[3]) {
    std::vector<std::uint16_t> buffer(kSceneWidth * kSceneHeight);
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr);
    EXPECT_NE(context, nullptr);
    if (context == nullptr) return buffer;
    OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_SHORT_5_6_5, kSceneWidth, kSceneHeight);
    glViewport(0, 0, kSceneWidth, kSceneHeight);
    glDisable(GL_DITHER);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1.0f / kSceneWidth, -1.0f / kSceneHeight, 0);
    const double top = std::tan(fieldOfView * 3.14159265358979 / 360);
    glFrustum(-top * kSceneWidth / kSceneHeight, top * kSceneWidth / kSceneHeight, -top, top, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-eye[0], -eye[1], -eye[2]);  // looking down -z from the eye
    glTranslatef(0.5f, 0, 0);                 // the entity's position
    glBegin(GL_TRIANGLES);
    for (const SceneCorner& c : kCorners) {
        glColor3ub(c.colour & 255, (c.colour >> 8) & 255, (c.colour >> 16) & 255);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
    glFinish();
    OSMesaDestroyContext(context);
    std::vector<std::uint16_t> rows(kSceneWidth * kSceneHeight);
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x) rows[y * kSceneWidth + x] = buffer[(kSceneHeight - 1 - y) * kSceneWidth + x];
    }
    return rows;
}

class SceneDrawMesa : public qvxtest::OpenDevice {
protected:
    void TearDown() override {
        ObjectUnderConstruction = -1;
        OpenDevice::TearDown();
    }
};

TEST_F(SceneDrawMesa, ABuiltObjectMatchesMesa) {
    const float eye[3] = {0, 0, 6};
    scene->Begin3D(1, 50, 60);
    scene->SetCamera(eye[0], eye[1], eye[2], 0, 0, 0);
    scene->ClearObject(3, 0);
    for (const SceneCorner& c : kCorners)
        scene->AddObjectVertex(c.x, c.y, c.z, 0, 0, static_cast<std::int32_t>(c.colour));
    scene->EndObject();
    scene->EntityStack().SetPosition(0.5f, 0, 0);
    scene->DrawObject(3, 0, 0, 0, false);
    EXPECT_EQ(TheScreen.depthDirty, 1);

    const std::vector<std::uint16_t> ours(TheScreen.backBuffer, TheScreen.backBuffer + kSceneWidth * kSceneHeight);
    const std::vector<std::uint16_t> mesa = MesaPicture(60, eye);
    WritePpm("scene-ours.ppm", ours);
    WritePpm("scene-mesa.ppm", mesa);

    // Away from the edges (a pixel whose neighbours are all drawn alike in
    // Mesa's picture), at most 1 % of the pixels differ by more than one
    // step per channel.
    int interior = 0, differing = 0, oursLit = 0, mesaLit = 0;
    for (int y = 1; y < kSceneHeight - 1; ++y) {
        for (int x = 1; x < kSceneWidth - 1; ++x) {
            oursLit += ours[y * kSceneWidth + x] != 0;
            mesaLit += mesa[y * kSceneWidth + x] != 0;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::uint16_t n = mesa[(y + dy) * kSceneWidth + x + dx];
                    if (n == 0 || ChannelDifference(n, mesa[y * kSceneWidth + x]) > 4) edge = true;
                }
            }
            if (edge) continue;
            ++interior;
            differing += ChannelDifference(ours[y * kSceneWidth + x], mesa[y * kSceneWidth + x]) > 1;
        }
    }
    EXPECT_GT(interior, 5000);
    EXPECT_LE(differing, interior / 100) << differing << " of " << interior;
    EXPECT_NEAR(oursLit, mesaLit, mesaLit / 50);
}

TEST_F(SceneDrawMesa, TheHandheldDrawsFrameAOnlyAndNothingOutsideTheTable) {
    scene->Begin3D(1, 50, 60);
    scene->SetCamera(0, 0, 6, 0, 0, 0);
    scene->ClearObject(2, 0);
    for (int i = 0; i < 3; ++i)
        scene->AddObjectVertex(kCorners[i].x, kCorners[i].y, kCorners[i].z, 0, 0, 0xFFFFFF);
    scene->EndObject();
    for (std::int32_t n : {-1, 4096, 7}) scene->DrawObject(n, 0, 0, 0, false);
    EXPECT_EQ(LitPixels(), 0);
    scene->DrawObject(2, 0, 5, 0.75f, true);  // frame 0, whatever b and w say
    const int lit = LitPixels();
    EXPECT_GT(lit, 1000);
    TheScreen.Clear();
    scene->DrawObject(2, 9, 0, 0, false);  // clamped to the one frame
    EXPECT_EQ(LitPixels(), lit);
}

}  // namespace
