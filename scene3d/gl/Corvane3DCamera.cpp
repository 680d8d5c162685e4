// 3D mode, camera and entity matrices of the Windows program, on OpenGL's
// fixed-function matrices.
#include "gfx2d/OpenGLCorvane.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/ViewMatrices.h"
#include "scene3d/gl/SceneGl.h"

// Sets up 3D mode on OpenGL's fixed-function matrices: viewport and projection first, then the
// base render state, then a camera at the origin looking along -z. Each SetCamera replaces the
// modelview matrix, reads it back into cameraMatrix, resets the entity stack and renews the
// frustum planes. The planes are computed from matrices read back from OpenGL, so the projection
// has to be in place before the camera.
void LoadLookAtMatrix(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                      float upY, float upZ) {
    float m[16];
    SetLookAtMatrix(m, eyeX, eyeY, eyeZ, targetX, targetY, targetZ, upX, upY, upZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
}

namespace {

// The viewport of the device's 2D viewport, turned when the screen is.
void SetViewportAndProjectionBase(const OpenGLCorvane& d) {
    // Leaves the projection matrix selected, because Begin3D multiplies the frustum or box onto
    // it.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The turn applies only while drawing to the screen; with a surface selected the viewport
    // stays upright.
    if (d.rotated != 0 && d.currentSurface < 0) {
        // Width and height change places in the turned viewport.
        glViewport(d.width - d.viewportY - d.viewportHeight - 1, d.height - d.viewportWidth - d.viewportX,
                   d.viewportHeight, d.viewportWidth);
        // Multiplied on before the frustum, so it acts after it and turns the projected picture.
        glRotatef(-90, 0, 0, 1);
    } else {
        // OpenGL counts from the bottom: on a screen 480 high, a viewport 100 high at y = 20
        // starts at 360.
        glViewport(d.viewportX, d.height - d.viewportHeight - d.viewportY, d.viewportWidth, d.viewportHeight);
    }
}

void SetBaseRenderState(float alpha) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_ALPHA_TEST);
    // Fragments with an alpha of 0.05 or less are dropped and leave no depth behind either.
    glAlphaFunc(GL_GREATER, 0.05f);
    glColor4f(1, 1, 1, alpha);
    glDisable(GL_FOG);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_POLYGON_OFFSET_POINT);
    glDisable(GL_AUTO_NORMAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_NORMALIZE);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DITHER);
}

}  // namespace

void Corvane3D::Begin3D(float nearZ, float farZ, float fieldOfView) {
    SetShadowPass(0);
    viewConeFactor = ViewConeFactor(fieldOfView);
    // Has to precede the SetCamera call at the end, which builds its matrix from cameraUp.
    SetCameraUp(0, 1, 0);
    nearPlane = nearZ;
    farPlane = farZ;
    // Converted before dividing, since 640 / 480 in integers would be 1.
    const float aspect = static_cast<float>(device->viewportWidth) / static_cast<float>(device->viewportHeight);
    SetViewportAndProjectionBase(*device);
    const float h = ProjectionHalfHeight(nearZ, fieldOfView);
    if (fieldOfView > 0) {
        // A field of 90 with near 1 gives h of about 1, and a 640 by 480 viewport then spans about
        // -1.33 to 1.33 across.
        glFrustum(-aspect * h, aspect * h, -h, h, nearZ, farZ);
    } else {
        glOrtho(-aspect * h, aspect * h, -h, h, nearZ, farZ);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetBaseRenderState(device->globalAlpha);
    glGetFloatv(GL_MODELVIEW_MATRIX, cameraMatrix);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    lightModeFlag = 0;
    sphereMapping = 0;
    EntityStack().Reset();
    SetCullMode(0);
    textureOffset[0] = textureOffset[1] = 0;
    device->BindSpriteTextures(-1, -1, 0);
    // Comes last because it needs the finished projection for the planes and the up vector for the
    // matrix.
    SetCamera(0, 0, 0, 0, 0, -1);
}

void Corvane3D::SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ) {
    cameraEye[0] = eyeX;
    cameraEye[1] = eyeY;
    cameraEye[2] = eyeZ;
    cameraTarget[0] = targetX;
    cameraTarget[1] = targetY;
    cameraTarget[2] = targetZ;
    LoadLookAtMatrix(eyeX, eyeY, eyeZ, targetX, targetY, targetZ, cameraUp[0], cameraUp[1], cameraUp[2]);
    // Read back before any entity matrix is multiplied on, so it holds the camera alone.
    glGetFloatv(GL_MODELVIEW_MATRIX, cameraMatrix);
    EntityStack().Reset();
    ExtractFrustumPlanes();
}

void Corvane3D::ApplyEntityMatrix() {
    ComposeEntityMatrix();
    // Acts on whichever matrix is selected; SetCamera leaves the modelview selected. Multiplied on
    // from the right, the entity matrix moves the vertices before the camera's does.
    glMultMatrixf(EntityStack().Current().matrix);
}

void Corvane3D::ExtractFrustumPlanes() {
    float projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The planes are in world space only while this matrix holds nothing but the camera, as it
    // does when SetCamera calls.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    ::ExtractFrustumPlanes(frustumPlanes, projection, modelview);
}
