// Projecting points to the window and back.
#include "scene3d/ScreenProjection.h"

#include "scene3d/Matrix4.h"

// Carries a point through modelview and projection to window coordinates, and takes one back
// through the inverse of their product. Both functions work only on the state passed in and divide
// by w last.
bool ProjectPoint(const ProjectionState& state, float x, float y, float z, float& screenX, float& screenY,
                  float& depth) {
    float eye[4], clip[4];
    TransformPoint(eye, state.modelview, x, y, z, 1);
    TransformPoint(clip, state.projection, eye[0], eye[1], eye[2], eye[3]);
    if (clip[3] == 0) return false;
    const float nx = clip[0] / clip[3], ny = clip[1] / clip[3], nz = clip[2] / clip[3];
    const int* v = state.viewport;
    screenX = v[0] + (nx + 1) * v[2] / 2;
    // With a viewport at y 0 and height 480, ny = 1 gives 0 and ny = -1 gives 480.
    screenY = v[3] - (v[1] + v[3] * (ny + 1) / 2);
    depth = (nz + 1) / 2;
    return true;
}

bool UnprojectPoint(const ProjectionState& state, float screenX, float screenY, float depth, float& x,
                    float& y, float& z) {
    float product[16], inverse[16];
    MultiplyMatrix(product, state.projection, state.modelview);
    if (!InvertMatrix(inverse, product)) SetIdentityMatrix(inverse);
    const int* v = state.viewport;
    float o[4];
    // screenY is not flipped here: in that same viewport, a ProjectPoint result of 100 has to go
    // in as 380.
    TransformPoint(o, inverse, (screenX - v[0]) / v[2] * 2 - 1, (screenY - v[1]) / v[3] * 2 - 1, depth * 2 - 1,
                   1);
    if (o[3] == 0) return false;
    x = o[0] / o[3];
    y = o[1] / o[3];
    z = o[2] / o[3];
    return true;
}
