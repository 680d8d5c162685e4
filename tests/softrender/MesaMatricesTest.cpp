// Projection and viewing matrices against Mesa's glOrtho, glFrustum,
// gluPerspective and gluLookAt, read back from the matrix stacks.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "MesaReference.h"
#include "softrender/SoftGl.h"

namespace {

// Entry (row r, column c) of ours against Mesa's column-order float r + 4c,
// within absolute + relative * |Mesa's value|.
void ExpectMatrixNear(const Fixed16* ours, const std::vector<float>& mesa, double absolute, double relative,
                      const std::string& name) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double expected = mesa[4 * c + r];
            EXPECT_NEAR(ours[4 * r + c] / 65536.0, expected, absolute + relative * std::fabs(expected))
                << name << " entry (" << r << ", " << c << ")";
        }
    }
}

class MesaMatrices : public ::testing::Test {
protected:
    MesaReference mesa;
    void SetUp() override { ASSERT_TRUE(mesa.ready()) << "OSMesa gave no context"; }

    std::vector<float> MesaProjection(const std::function<void()>& set) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        set();
        return mesa.Matrix(GL_PROJECTION_MATRIX);
    }
};

// Fixed16 division truncates: a few raw units off.
constexpr double kRawUnits = 3.0 / 65536.0;

TEST_F(MesaMatrices, Orthographic) {
    struct Case {
        int left, right, bottom, top;
        float nearZ, farZ;
    };
    const Case cases[] = {{0, 320, 240, 0, -1, 1},
                          {0, 640, 480, 0, -1, 1},
                          {-50, 70, -20, 90, 0.5f, 30},
                          {10, 20, 0, 5, -100, 100}};
    for (const Case& c : cases) {
        SoftGl::SetOrthoProjection(c.left, c.right, c.bottom, c.top, c.nearZ, c.farZ);
        const auto expected =
            MesaProjection([&] { glOrtho(c.left, c.right, c.bottom, c.top, c.nearZ, c.farZ); });
        ExpectMatrixNear(SoftGlState.projection, expected, kRawUnits, 1e-4, "ortho");
    }
}

TEST_F(MesaMatrices, Frustum) {
    struct Case {
        float left, right, bottom, top, nearZ, farZ;
    };
    // Twice far times near from 32768 on (near 1, far 17000; near 10, far
    // 1700) and far plus near past the Fixed16 range.
    const Case cases[] = {{-1, 1, -1, 1, 1, 10},
                          {-0.5f, 1.5f, -0.75f, 0.25f, 0.5f, 200},
                          {-2, 2, -1.5f, 1.5f, 3, 4},
                          {-1, 1, -0.75f, 0.75f, 1, 17000},
                          {-10, 10, -7.5f, 7.5f, 10, 1700},
                          {-2, 2, -2, 2, 2, 32767},
                          {-0.1f, 0.1f, -0.1f, 0.1f, 0.1f, 32767}};
    for (const Case& c : cases) {
        SoftGl::SetFrustumProjection(c.left, c.right, c.bottom, c.top, c.nearZ, c.farZ);
        const auto expected =
            MesaProjection([&] { glFrustum(c.left, c.right, c.bottom, c.top, c.nearZ, c.farZ); });
        ExpectMatrixNear(SoftGlState.projection, expected, kRawUnits, 1e-4, "frustum");
    }
}

TEST_F(MesaMatrices, Perspective) {
    // The table sine has 1023 steps to a quarter turn and the degree factor
    // is just under pi / 180: the cotangent is within 0.5 %.
    struct Case {
        float fovy, aspect, nearZ, farZ;
    };
    const Case cases[] = {
        {45, 320.0f / 240.0f, 1, 100}, {60, 1, 0.5f, 500},       {90, 2, 2, 50},    {30, 0.75f, 1, 1000},
        {60, 4.0f / 3, 1, 17000},      {60, 4.0f / 3, 10, 1700}, {45, 1, 2, 32767}, {70, 1.5f, 0.1f, 32767}};
    for (const Case& c : cases) {
        SoftGl::SetPerspectiveProjection(c.fovy, c.aspect, c.nearZ, c.farZ);
        const auto expected = MesaProjection([&] { gluPerspective(c.fovy, c.aspect, c.nearZ, c.farZ); });
        ExpectMatrixNear(SoftGlState.projection, expected, kRawUnits, 0.005, "perspective");
    }
}

TEST_F(MesaMatrices, LookAtNearAndFar) {
    // Up to 181 units the inverse square root works on the squared length
    // itself and resolves about 65536 / length steps, so the rows are unit
    // vectors to about 2 * length / 65536; longer vectors are shrunk first
    // and do better. The translation column carries the rows' error times
    // the eye's distance from the origin.
    struct Case {
        float eye[3], centre[3], up[3];
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 0}, {0, 1, 0}},
        {{3, 4, 5}, {-1, 0.5f, 2}, {0, 1, 0}},
        {{10, -20, 30}, {0, 0, 0}, {0.2f, 1, 0.1f}},
        {{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}},  // beyond 181 units
        {{500, 300, -400}, {-200, 10, 250}, {0, 0, 3}},
        {{0, 2, 0}, {0, 0, 20000}, {0, 500, 0}},  // a long up vector as well
    };
    for (const Case& c : cases) {
        SoftGl::LookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1],
                       c.up[2]);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1],
                  c.up[2]);
        const auto expected = mesa.Matrix(GL_MODELVIEW_MATRIX);
        const double dx = c.centre[0] - c.eye[0], dy = c.centre[1] - c.eye[1], dz = c.centre[2] - c.eye[2];
        const double rowTolerance =
            2e-4 + 2 * std::min(std::sqrt(dx * dx + dy * dy + dz * dz), 181.0) / 65536;
        const double eyeDistance = std::sqrt(c.eye[0] * c.eye[0] + c.eye[1] * c.eye[1] + c.eye[2] * c.eye[2]);
        const Fixed16* ours = SoftGlState.modelview[SoftGlState.modelviewDepth];
        const std::string name = "eye " + std::to_string(c.eye[0]) + " " + std::to_string(c.eye[1]) + " " +
                                 std::to_string(c.eye[2]);
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 4; ++k) {
                const double tolerance = k == 3 ? rowTolerance * eyeDistance + 1e-3 : rowTolerance;
                EXPECT_NEAR(ours[4 * r + k] / 65536.0, expected[4 * k + r], tolerance)
                    << name << " entry (" << r << ", " << k << ")";
            }
        }
    }
}

}  // namespace
