// 3D mode, camera and entity matrices of the handheld programs: the values
// go to SoftGl, which keeps no camera matrix and no frustum planes.
#include "gfx2d/OpenGLCorvane.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/ViewMatrices.h"
#include "softrender/SoftGl.h"

// Passes the projection, camera and entity transforms to SoftGl while keeping the scene's own copy
// of the camera values. Begin3D resets the state and looks from the origin down negative z;
// SetCamera then replaces that view, and ApplyEntityMatrix adds the entity on top.
void LoadLookAtMatrix(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                      float upY, float upZ) {
    SoftGl::LookAt(eyeX, eyeY, eyeZ, targetX, targetY, targetZ, upX, upY, upZ);
}

void Corvane3D::Begin3D(float nearZ, float farZ, float fieldOfView) {
    SetShadowPass(0);
    viewConeFactor = ViewConeFactor(fieldOfView);
    // Must come before LoadLookAtMatrix below, which reads cameraUp.
    SetCameraUp(0, 1, 0);
    nearPlane = nearZ;
    farPlane = farZ;
    const float aspect = static_cast<float>(device->viewportWidth) / static_cast<float>(device->viewportHeight);
    SoftGl::SetPerspectiveProjection(fieldOfView, aspect, nearZ, farZ);
    SoftGl::Set3DMode(1);
    lightModeFlag = 0;
    sphereMapping = 0;
    EntityStack().Reset();
    SetCullMode(0);
    textureOffset[0] = textureOffset[1] = 0;
    device->BindSpriteTextures(-1, -1, 0);
    cameraEye[0] = cameraEye[1] = cameraEye[2] = 0;
    cameraTarget[0] = cameraTarget[1] = 0;
    cameraTarget[2] = -1;
    LoadLookAtMatrix(0, 0, 0, 0, 0, -1, cameraUp[0], cameraUp[1], cameraUp[2]);
}

void Corvane3D::SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ) {
    cameraEye[0] = eyeX;
    cameraEye[1] = eyeY;
    cameraEye[2] = eyeZ;
    cameraTarget[0] = targetX;
    cameraTarget[1] = targetY;
    cameraTarget[2] = targetZ;
    LoadLookAtMatrix(eyeX, eyeY, eyeZ, targetX, targetY, targetZ, cameraUp[0], cameraUp[1], cameraUp[2]);
    // Entity transforms set before the camera are dropped, so they have to be set after it.
    EntityStack().Reset();
}

// Multiplies onto SoftGl's current matrix, so the caller pushes before and pops after, or one
// object's transform would carry into the next.
void Corvane3D::ApplyEntityMatrix() {
    ComposeEntityMatrix();
    SoftGl::MultMatrix(EntityStack().Current().matrix);
}
