// Viewing and projection values of the 3D mode.
#include "scene3d/ViewMatrices.h"

#include <cmath>

#include "scene3d/Matrix4.h"

namespace {

// Computes the camera's viewing matrix, the projection's size and the frustum planes by plain
// arithmetic, without touching OpenGL. Matrices are 16 floats in column order, so row r of column
// k is element 4 * k + r. The sphere test relies on the planes having normals of length 1.
struct Axis {
    float x, y, z;
};

Axis Cross(const Axis& a, const Axis& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Axis Normalised(Axis a) {
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // Avoids a division by 0: looking straight down with up (0, 1, 0) makes side (0, 0, 0), which
    // stays so.
    if (length == 0) return a;
    return {a.x / length, a.y / length, a.z / length};
}

float SeriesTangent(float x) {
    const float r = x * x;
    // Horner's rule on an odd polynomial; at pi / 4 it gives about 1.
    return x * (1 + r * (0.3333314f +
                         r * (0.1333924f +
                              r * (0.05337406f + r * (0.02456509f + r * (0.002900525f + r * 0.009516809f))))));
}

}  // namespace

void SetLookAtMatrix(float* m, float eyeX, float eyeY, float eyeZ, float targetX, float targetY,
                     float targetZ, float upX, float upY, float upZ) {
    const Axis up{upX, upY, upZ};
    const Axis z = Normalised({eyeX - targetX, eyeY - targetY, eyeZ - targetZ});
    const Axis side = Cross(up, z);
    const Axis x = Normalised(side);
    // The unnormalised side will do here, as only the direction survives the normalising.
    const Axis y = Normalised(Cross(z, side));
    float rows[16];
    SetIdentityMatrix(rows);
    const Axis axes[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        rows[r] = axes[r].x;
        rows[4 + r] = axes[r].y;
        rows[8 + r] = axes[r].z;
    }
    float translation[16];
    SetIdentityMatrix(translation);
    translation[12] = -eyeX;
    translation[13] = -eyeY;
    translation[14] = -eyeZ;
    // The translation acts first, bringing the eye to the origin before the axes turn the world.
    MultiplyMatrix(m, rows, translation);
}

float ProjectionHalfHeight(float nearZ, float fieldOfView) {
    if (fieldOfView > 0) return nearZ * SeriesTangent(fieldOfView * 3.1415927f / 360);
    return nearZ * SeriesTangent(fieldOfView * -3.1415927f / 360) * 100;
}

float ViewConeFactor(float fieldOfView) {
    // Holds the angle at 89 degrees, short of the tangent's pole at 90: a field of 84 still takes
    // the formula, 85 does not.
    if (fieldOfView <= 0 || fieldOfView + 5 > 89) return std::tan(1.553343f);
    return std::tan((fieldOfView + 5) * 0.017453292f);
}

void ExtractFrustumPlanes(float (*planes)[4], const float* projection, const float* modelview) {
    float c[16];
    MultiplyMatrix(c, projection, modelview);
    auto row = [&](int r, int k) { return c[4 * k + r]; };
    // Row 3 plus or minus rows 0, 1 and 2.
    const int rows[6] = {0, 0, 1, 1, 2, 2};
    // Inside the view each clip coordinate lies in -w..w, so w - x >= 0 is the right plane and w +
    // x >= 0 the left.
    const float signs[6] = {-1, 1, 1, -1, -1, 1};
    for (int p = 0; p < 6; ++p) {
        for (int k = 0; k < 4; ++k) planes[p][k] = row(3, k) + signs[p] * row(rows[p], k);
        const float length =
            std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] + planes[p][2] * planes[p][2]);
        // d is scaled along with the normal, which makes the plane's value a signed distance,
        // positive inside.
        for (int k = 0; k < 4; ++k) planes[p][k] /= length;
    }
}

bool SphereInsidePlanes(const float (*planes)[4], float x, float y, float z, float radius) {
    for (int p = 0; p < 6; ++p) {
        // Each plane is tested alone, so a sphere outside near a corner of the frustum can still
        // pass.
        if (planes[p][0] * x + planes[p][1] * y + planes[p][2] * z + planes[p][3] < -radius) return false;
    }
    return true;
}
