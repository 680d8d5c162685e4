// The stencil shadow pass of the Windows program: counting the volumes into
// the stencil buffer (depth pass) and darkening what they cover at its end.
#include "gfx2d/OpenGLCorvane.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/ShadowEdges.h"
#include "scene3d/gl/SceneGl.h"

namespace {

// Keeps a stencil count of shadow volume faces per pixel and darkens the pixels whose count is not
// 0. SetShadowPass opens the pass with colour and depth writes off, DrawShadowVolume adds volumes
// to the count, and closing the pass darkens the picture and restores the state. The surfaces that
// receive shadows must be in the depth buffer before the volumes are drawn, because the depth test
// decides which faces count.
void StartShadowPass() {
    glShadeModel(GL_FLAT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
}

void DarkenShadowedPixels(OpenGLCorvane& device) {
    // DrawShadowVolume ends with front faces culled, which would affect the rectangle below.
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    device.SetViewport2D(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    device.globalAlpha = 0.5f;
    glColor4f(1, 1, 1, 0.5f);
    glEnable(GL_STENCIL_TEST);
    // Passes where the count is not 0. With source alpha 0.5, a black fill turns a brightness of
    // 200 into 100.
    glStencilFunc(GL_NOTEQUAL, 0, 0xFFFFFFFFu);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    device.FillRect(0, 0, 3000, 2000, 0);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    device.globalAlpha = 1.0f;
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    // Zero counts are needed for the next pass, as DrawShadowVolume does not clear them.
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void Vertex(const VolumeCorner& c) { glVertex4f(c.x, c.y, c.z, c.w); }

}  // namespace

void Corvane3D::SetShadowPass(int on) {
    const std::uint8_t flag = on != 0 ? 1 : 0;
    // Repeated calls with the same state do nothing, so one pass darkens the picture only once.
    if (shadowPassActive == flag) return;
    shadowPassActive = flag;
    if (flag == 1) {
        StartShadowPass();
        return;
    }
    DarkenShadowedPixels(*device);
    // Darkening leaves culling switched on, so the scene's own mode is applied again.
    SetCullMode(cullMode);
}

void Corvane3D::ClearDepth() {
    // Ending the pass also turns depth writes back on, without which glClear would leave the depth
    // buffer as it is.
    SetShadowPass(0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Corvane3D::DrawShadowVolume(MeshObjectX& part, const GrowArray<MeshVertex>& triangles, const float* light,
                                 bool caps) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
    glStencilFunc(GL_ALWAYS, 0, 0xFFFFFFFFu);
    glEnable(GL_CULL_FACE);
    const GLenum operations[2] = {GL_INCR, GL_DECR};
    const GLenum culled[2] = {GL_BACK, GL_FRONT};
    // Front faces add first and back faces subtract second, since GL_DECR stops at 0. A surface
    // inside the volume hides the back face and keeps 1; one behind it gets 1 - 1 = 0.
    for (int pass = 0; pass < 2; ++pass) {
        glStencilOp(GL_KEEP, GL_KEEP, operations[pass]);
        glCullFace(culled[pass]);
        ForEachVolumeFace(
            triangles, part.shadowEdges, part.shadowFaceFlags, light, caps,
            [](const VolumeCorner* q) {
                glBegin(GL_QUADS);
                for (int k = 0; k < 4; ++k) Vertex(q[k]);
                glEnd();
            },
            [](const VolumeCorner* t) {
                glBegin(GL_TRIANGLES);
                for (int k = 0; k < 3; ++k) Vertex(t[k]);
                glEnd();
            });
    }
    glDepthFunc(GL_LESS);
}
