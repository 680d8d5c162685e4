// The scene object's entity composition, camera up vector, frustum test and
// last-hit triangle: the same in every program.
#include "scene3d/Corvane3D.h"
#include "scene3d/ViewMatrices.h"

void Corvane3D::SetCameraUp(float x, float y, float z) {
    cameraUp[0] = x;
    cameraUp[1] = y;
    cameraUp[2] = z;
}

void Corvane3D::ComposeEntityMatrix() { ComposeEntityEntry(EntityStack().Current()); }

bool Corvane3D::SphereInFrustum(float x, float y, float z, float radius) const {
    return SphereInsidePlanes(frustumPlanes, x, y, z, radius);
}

int Corvane3D::LastHitTriangle() const { return lastHitVertex / 3; }
