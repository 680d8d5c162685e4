// World and screen projection: the cases worked out by hand, and random
// points against GLU's gluProject and gluUnProject (Mesa's libGLU) over the
// viewport and matrices that Mesa's own context holds.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../softrender/MesaReference.h"
#include "scene3d/Matrix4.h"
#include "scene3d/ScreenProjection.h"

namespace {

// Checks the projection of points to the screen and back by two routes. The identity cases pass
// ProjectPoint and UnprojectPoint an explicit ProjectionState and need no GL context. The fixture
// sets a viewport and matrices in Mesa's context and reads them back for GLU, whose results are
// compared with WorldToScreen and ScreenToWorld. Those two take no matrices, so what is current in
// the context at the call decides their result.
ProjectionState Identity(int x, int y, int w, int h) {
    ProjectionState s{{x, y, w, h}, {}, {}};
    SetIdentityMatrix(s.projection);
    SetIdentityMatrix(s.modelview);
    return s;
}

TEST(ScreenProjection, CasesWithIdentityMatrices) {
    ProjectionState s = Identity(10, 20, 320, 240);
    float sx = -1, sy = -1, d = -1;
    ASSERT_TRUE(ProjectPoint(s, 0, 0, 0, sx, sy, d));
    EXPECT_FLOAT_EQ(sx, 170);
    // Counted from the bottom, the centre is at 20 + 240 / 2 = 140; the result is the viewport
    // height minus that, 240 - 140 = 100.
    EXPECT_FLOAT_EQ(sy, 100);
    EXPECT_FLOAT_EQ(d, 0.5f);
    ASSERT_TRUE(ProjectPoint(s, 0.5f, 0.5f, 0.5f, sx, sy, d));
    EXPECT_FLOAT_EQ(sx, 250);
    EXPECT_FLOAT_EQ(sy, 40);
    EXPECT_FLOAT_EQ(d, 0.75f);

    float x = 9, y = 9, z = 9;
    // UnprojectPoint takes y counted from the bottom, so the centre is 140 here and not the 100
    // that ProjectPoint gave.
    ASSERT_TRUE(UnprojectPoint(s, 170, 140, 0.5f, x, y, z));
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(z, 0);

    // Back into space and projected again: x and depth stay, y turns.
    ASSERT_TRUE(UnprojectPoint(s, 200, 100, 0.9f, x, y, z));
    ASSERT_TRUE(ProjectPoint(s, x, y, z, sx, sy, d));
    EXPECT_NEAR(sx, 200, 1e-4);
    EXPECT_NEAR(sy, 140, 1e-4);
    EXPECT_NEAR(d, 0.9f, 1e-6);

    s.modelview[12] = 1;
    s.modelview[13] = 2;
    s.modelview[14] = 3;
    ASSERT_TRUE(UnprojectPoint(s, 170, 140, 0.5f, x, y, z));
    EXPECT_NEAR(x, -1, 1e-6);
    EXPECT_NEAR(y, -2, 1e-6);
    EXPECT_NEAR(z, -3, 1e-6);

    // A singular product unprojects through the identity.
    ProjectionState zero = Identity(10, 20, 320, 240);
    for (float& e : zero.projection) e = 0;
    ASSERT_TRUE(UnprojectPoint(zero, 170, 140, 0.5f, x, y, z));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
}

class ScreenProjectionMesa : public ::testing::Test {
protected:
    void SetUp() override {
        if (!mesa.ready()) GTEST_SKIP() << "no OSMesa context";
        glViewport(16, 8, 288, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.8, 0.8, -0.6, 0.6, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(4, 6, 20, 0, 1, 0, 0, 1, 0);
        glRotatef(25, 0.3f, 1, 0.2f);
        glTranslatef(1, -2, 0.5f);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    }
    MesaReference mesa;
    GLint viewport[4];
    GLdouble projection[16], modelview[16];
};

TEST_F(ScreenProjectionMesa, AgreesWithGluProjectAndUnProject) {
    std::mt19937 random(7);
    // With coordinates up to 8 either way, each point stays at least 5 units in front of the eye,
    // so the division by w is well away from zero.
    std::uniform_real_distribution<float> coordinate(-8, 8), unit(0.02f, 0.98f);
    for (int i = 0; i < 200; ++i) {
        const float x = coordinate(random), y = coordinate(random), z = coordinate(random);
        GLdouble wx, wy, wz;
        ASSERT_EQ(gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz), GL_TRUE);
        float sx, sy, depth;
        ASSERT_TRUE(WorldToScreen(x, y, z, sx, sy, depth));
        const double scale = std::max(1.0, std::fabs(wx) + std::fabs(wy));
        EXPECT_NEAR(sx, wx, 2e-4 * scale);
        EXPECT_NEAR(sy, viewport[3] - wy, 2e-4 * scale);
        EXPECT_NEAR(depth, wz, 1e-4);

        const float px = 16 + unit(random) * 288, py = 8 + unit(random) * 200, pz = unit(random);
        GLdouble ox, oy, oz;
        ASSERT_EQ(gluUnProject(px, py, pz, modelview, projection, viewport, &ox, &oy, &oz), GL_TRUE);
        float ux, uy, uz;
        ASSERT_TRUE(ScreenToWorld(px, py, pz, ux, uy, uz));
        // The tolerance grows with the point's distance: with planes at 1 and 200, a depth of 0.98
        // is already about 40 units from the eye, and a small error in depth moves such a point
        // far.
        const double size = std::max(1.0, std::fabs(ox) + std::fabs(oy) + std::fabs(oz));
        EXPECT_NEAR(ux, ox, 2e-3 * size);
        EXPECT_NEAR(uy, oy, 2e-3 * size);
        EXPECT_NEAR(uz, oz, 2e-3 * size);
    }
}

TEST_F(ScreenProjectionMesa, TheEyePointHasNoScreenPosition) {
    // SetUp leaves the modelview matrix selected, so this replaces the camera and keeps the
    // frustum. The origin is then the eye itself, where w = -z = 0, and a failed call must leave
    // its outputs as they were.
    glLoadIdentity();
    float sx = 7, sy = 8, depth = 9;
    EXPECT_FALSE(WorldToScreen(0, 0, 0, sx, sy, depth));
    EXPECT_EQ(sx, 7);
    EXPECT_EQ(sy, 8);
    EXPECT_EQ(depth, 9);
}

}  // namespace
