// The entity stack's composition, the look-at matrix, the projection's size
// and the frustum planes against Mesa's own glRotatef / glTranslatef /
// glScalef / glMultMatrixf, gluLookAt and glFrustum compositions read back.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../softrender/MesaReference.h"
#include "scene3d/EntityStack.h"
#include "scene3d/Matrix4.h"
#include "scene3d/ViewMatrices.h"

namespace {

// Both matrices are in OpenGL's column-major order, so elements 12 to 14 hold the translation.
// EXPECT rather than ASSERT lets one run list each element that differs, and expected must hold at
// least 16 values.
void ExpectMatrixNear(const float* actual, const std::vector<float>& expected, float tolerance = 1e-5f) {
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "element " << k;
}

// The view works on this struct's own index: tests write index directly and see Pop change it. It
// is declared last because members are initialised in declaration order and it needs both others.
// A copied Stack would keep a view tied to the original, so each test builds its own.
struct Stack {
    EntityStackEntry entries[kEntityStackDepth] = {};
    std::int32_t index = 0;
    EntityStackView view{entries, index};
    Stack() { view.Reset(); }
};

class EntityStackMesa : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no GL call is
        // made without a context.
        if (!mesa.ready()) GTEST_SKIP() << "no OSMesa context";
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    std::vector<float> Modelview() const { return mesa.Matrix(GL_MODELVIEW_MATRIX); }
    MesaReference mesa;
};

// The setters are called in a different order from the one in which they take effect. A vertex is
// scaled first, then turned by 30, 45 and 20 degrees in the order the rotations were added, then
// translated, and the extra matrix comes last. GL multiplies on the right, so the reference calls
// below read backwards.
TEST_F(EntityStackMesa, ComposesListsTranslationRotationsAndScaleInOrder) {
    Stack s;
    const float extra[16] = {1, 0.2f, 0, 0, 0, 1, 0.3f, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    s.view.SetScale(2, 3, 0.5f);
    // The scale set before this call survives it, but a rotation does not, as the push test shows,
    // so the rotations have to follow.
    s.view.SetPosition(1, -2, 3);
    s.view.AddMatrix(extra);
    s.view.AddRotation(30, 1, 0, 0);
    s.view.AddRotation(45, 0, 1, 0);
    s.view.AddRotation(20, 1, 1, 0);
    ComposeEntityEntry(s.view.Current());

    glMultMatrixf(extra);
    glTranslatef(1, -2, 3);
    glRotatef(20, 1, 1, 0);
    glRotatef(45, 0, 1, 0);
    glRotatef(30, 1, 0, 0);
    glScalef(2, 3, 0.5f);
    ExpectMatrixNear(s.view.Current().matrix, Modelview());
}

TEST_F(EntityStackMesa, AxisSignsAndTinyAxes) {
    struct Case {
        float x, y, z;
        float glAngle, gx, gy, gz;  // what Mesa is given
        bool skipped;
    };
    // The lengths 2 and 3 of the first two axes must not change the angle, only the sign counts:
    // 50 degrees about -z is -50 about +z. In the tiny-axis case the entry must stay the identity.
    for (const Case c : {Case{0, 0, -2, -50, 0, 0, 1, false}, Case{0, 3, 0, 50, 0, 1, 0, false},
                         Case{0, 0.00005f, 0.00005f, 0, 0, 0, 1, true}, Case{1, 1, 0, 50, 1, 1, 0, false}}) {
        Stack s;
        s.view.AddRotation(50, c.x, c.y, c.z);
        ComposeEntityEntry(s.view.Current());
        // Each case has a fresh Stack, but the GL matrix would still carry the previous case's
        // rotation.
        glLoadIdentity();
        if (!c.skipped) glRotatef(c.glAngle, c.gx, c.gy, c.gz);
        ExpectMatrixNear(s.view.Current().matrix, Modelview());
    }
}

TEST_F(EntityStackMesa, PushBuildsOnTheEntryBelowAndPopReturns) {
    Stack s;
    s.view.SetPosition(5, 0, 0);
    s.view.Push();
    s.view.AddRotation(90, 0, 0, 1);
    // Only the top entry is composed here, so the translation by 5 has to reach it through Push.
    ComposeEntityEntry(s.view.Current());
    glTranslatef(5, 0, 0);
    glRotatef(90, 0, 0, 1);
    ExpectMatrixNear(s.view.Current().matrix, Modelview());

    // Setting the position starts again from the entry below.
    s.view.SetPosition(0, 1, 0);
    ComposeEntityEntry(s.view.Current());
    glLoadIdentity();
    // The 5 comes from the entry below and the 1 from the new position; the rotation by 90 degrees
    // is gone.
    glTranslatef(5, 1, 0);
    ExpectMatrixNear(s.view.Current().matrix, Modelview());
    s.view.Pop();
    EXPECT_EQ(s.index, 0);
}

// Composing twice changes nothing; a rotation added after composing applies
// every stored operation once more.
TEST_F(EntityStackMesa, RecomposingAfterAnAddedRotation) {
    Stack s;
    s.view.SetPosition(1, 0, 0);
    ComposeEntityEntry(s.view.Current());
    ComposeEntityEntry(s.view.Current());
    glTranslatef(1, 0, 0);
    ExpectMatrixNear(s.view.Current().matrix, Modelview());
    s.view.AddRotation(90, 0, 0, 1);
    ComposeEntityEntry(s.view.Current());
    // There is no glLoadIdentity before this, so the first translation is still in Mesa's matrix.
    // The position is applied again on top of the composed result, which puts the x translation at
    // 2, not 1.
    glTranslatef(1, 0, 0);
    glRotatef(90, 0, 0, 1);
    ExpectMatrixNear(s.view.Current().matrix, Modelview());
}

// This needs no GL and does without the fixture, so it runs even where there is no OSMesa context.
TEST(EntityStack, LimitsOfTheStackAndTheLists) {
    Stack s;
    for (int k = 0; k < 20; ++k) s.view.Push();
    EXPECT_EQ(s.index, kEntityStackDepth - 1);
    s.view.SetPosition(1, 2, 3);
    s.view.Push();  // ignored: the top entry keeps its pending operations
    EXPECT_EQ(s.index, kEntityStackDepth - 1);
    EXPECT_EQ(s.view.Current().position[2], 3);

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int k = 0; k < 17; ++k) s.view.AddMatrix(identity);
    EXPECT_EQ(s.view.Current().matrixCount, kEntityListLength);
    for (int k = 0; k < 16; ++k) s.view.AddRotation(1, 1, 0, 0);
    // Composing sets the flag, so the 0 expected below can only come from the AddRotation that
    // follows.
    ComposeEntityEntry(s.view.Current());
    s.view.AddRotation(1, 1, 0, 0);
    EXPECT_EQ(s.view.Current().rotationCount, kEntityListLength);
    EXPECT_EQ(s.view.Current().composed, 0);  // the dropped seventeenth still clears the flag

    s.index = 3;
    s.view.Pop();
    EXPECT_EQ(s.index, 2);
    s.index = 0;
    s.view.SetPosition(4, 4, 4);
    // With no entry below, Pop clears the bottom one instead: the position 4, 4, 4 is dropped, and
    // the entry counts as composed with nothing pending.
    s.view.Pop();
    EXPECT_EQ(s.view.Current().composed, 1);
    EXPECT_EQ(s.view.Current().position[0], 0);
    EXPECT_EQ(s.view.Current().matrix[12], 0);
}

TEST_F(EntityStackMesa, LookAtMatchesGluLookAt) {
    struct Case {
        float e[3], t[3], u[3];
    };
    // The up vectors of the last two cases are not perpendicular to the view direction, and the
    // last is not of unit length either, so the matrix is right only if the axes are made
    // orthonormal.
    for (const Case c : {Case{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}}, Case{{3, 4, 5}, {-1, 2, 0.5f}, {0, 1, 0}},
                         Case{{10, -3, 2}, {0, 0, 0}, {0.3f, 0.2f, 1}}}) {
        float m[16];
        SetLookAtMatrix(m, c.e[0], c.e[1], c.e[2], c.t[0], c.t[1], c.t[2], c.u[0], c.u[1], c.u[2]);
        glLoadIdentity();
        gluLookAt(c.e[0], c.e[1], c.e[2], c.t[0], c.t[1], c.t[2], c.u[0], c.u[1], c.u[2]);
        ExpectMatrixNear(m, Modelview(), 2e-5f);
    }
}

TEST(ViewMatrices, HalfHeightAndViewCone) {
    EXPECT_NEAR(ProjectionHalfHeight(2, 60), 2 * std::tan(30 * M_PI / 180), 1e-5);
    EXPECT_NEAR(ProjectionHalfHeight(1, 90), 1, 1e-4);
    // Here the negative angle gives a positive height a hundred times that of 60 degrees: 57.735
    // against 0.57735.
    EXPECT_NEAR(ProjectionHalfHeight(1, -60), 57.735, 1e-2);
    EXPECT_EQ(ProjectionHalfHeight(3, 0), 0);
    EXPECT_FLOAT_EQ(ViewConeFactor(84), std::tan(89 * 0.017453292f));
    // Five degrees are added to the angle, so 40 gives tan 45. For 85 the sum would be 90, where
    // the tangent has no bound, and the result is held at 89 degrees (1.553343 radians); -30 ends
    // at the same value.
    EXPECT_FLOAT_EQ(ViewConeFactor(85), std::tan(1.553343f));
    EXPECT_FLOAT_EQ(ViewConeFactor(-30), std::tan(1.553343f));
    EXPECT_FLOAT_EQ(ViewConeFactor(40), std::tan(45 * 0.017453292f));
}

// Points drawn through Mesa's glFrustum and gluLookAt are inside the planes
// exactly when Mesa keeps them (clip coordinates within -w..w).
TEST_F(EntityStackMesa, FrustumPlanesAgreeWithMesasClipping) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float h = ProjectionHalfHeight(1, 60), aspect = 4.0f / 3;
    glFrustum(-aspect * h, aspect * h, -h, h, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(2, 3, 10, 0, 0, 0, 0, 1, 0);
    const std::vector<float> p = mesa.Matrix(GL_PROJECTION_MATRIX), m = Modelview();
    float planes[6][4];
    ExtractFrustumPlanes(planes, p.data(), m.data());
    float pm[16];
    // The projection stands on the left, so a point goes through the modelview matrix first.
    MultiplyMatrix(pm, p.data(), m.data());
    int inside = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = std::fmod(i * 7.31f, 60) - 30, y = std::fmod(i * 3.77f, 60) - 30,
                    z = std::fmod(i * 5.13f, 120) - 90;
        float clip[4];
        TransformPoint(clip, pm, x, y, z, 1);
        const float margin = 1e-3f * std::fabs(clip[3]);
        bool kept = true, clear = true;
        for (int k = 0; k < 3; ++k) {
            // Behind the camera w is negative and no absolute value can be below it, so those
            // points count as clipped.
            kept = kept && std::fabs(clip[k]) <= clip[3];
            clear = clear && std::fabs(std::fabs(clip[k]) - clip[3]) > margin;
        }
        // Close to a plane, rounding may put the point on either side, so it is not compared.
        if (!clear) continue;
        inside += kept;
        EXPECT_EQ(SphereInsidePlanes(planes, x, y, z, 0), kept) << x << " " << y << " " << z;
    }
    // Without this the loop could pass with nearly every point outside.
    EXPECT_GT(inside, 50);
    // A sphere just outside the near plane reaches in with its radius.
    EXPECT_FALSE(SphereInsidePlanes(planes, 2, 3, 10, 0.5f));
    // The point is the eye itself, 1 unit from the near plane, so radius 0.5 falls short and 1.5
    // reaches. The four side planes pass through the eye and do not decide the result.
    EXPECT_TRUE(SphereInsidePlanes(planes, 2, 3, 10, 1.5f));
}

}  // namespace
