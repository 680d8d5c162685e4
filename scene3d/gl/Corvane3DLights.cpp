// Fog, face culling and the eight fixed-function lights of the Windows program.
#include <cmath>

#include "scene3d/Corvane3D.h"
#include "scene3d/gl/SceneGl.h"

namespace {

// Turns the scene's fog, culling and light settings into OpenGL state and keeps the fields that
// other drawing code reads. SetLight serves two kinds of light: negative numbers only record a
// light mode for DrawObjectPart, while the others set up an OpenGL light and its bit in
// lightsMask. The short SetLight builds a directional light from the camera and passes it to the
// full one. SetCullMode stores its mode so that the outline and shadow passes can restore it.
void ColourOf(float* out, std::int32_t colour, float alpha) {
    const auto c = static_cast<std::uint32_t>(colour);
    // Red is the lowest byte: 0x80C8FF gives 255, 200 and 128, so about 1, 0.78 and 0.5.
    out[0] = static_cast<float>(c & 255) / 255;
    out[1] = static_cast<float>((c >> 8) & 255) / 255;
    out[2] = static_cast<float>((c >> 16) & 255) / 255;
    out[3] = alpha;
}

// The direction divided by its length, when that is not too short.
void NormaliseDirection(float* d) {
    const float squared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // Written as a negated test so that a NaN also leaves the vector unchanged.
    if (!(squared > 0.0000001f)) return;
    const float length = std::sqrt(squared);
    if (length == 0) return;
    for (int k = 0; k < 3; ++k) d[k] /= length;
}

}  // namespace

void Corvane3D::SetFog(std::int32_t colour, bool exponential, float a, float b) {
    if (colour == -1) {
        glDisable(GL_FOG);
        return;
    }
    glEnable(GL_FOG);
    if (exponential) {
        glFogi(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, a);
    } else {
        // Two zeros stand for the whole view depth, from the near to the far plane. In exponential
        // mode a is the density and b is unused.
        if (a == 0 && b == 0) {
            a = nearPlane;
            b = farPlane;
        }
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, a);
        glFogf(GL_FOG_END, b);
    }
    float rgba[4];
    ColourOf(rgba, colour, 0);
    glFogfv(GL_FOG_COLOR, rgba);
}

void Corvane3D::SetCullMode(int mode) {
    cullMode = static_cast<std::int8_t>(mode);
    if (mode == 0) {
        glDisable(GL_CULL_FACE);
    } else if (mode == 1) {
        // The mode changes which winding counts as the front, not which side glCullFace removes.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
    } else if (mode == -1) {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
    }
}

void Corvane3D::SetLight(int n, std::int32_t colour, float x, float y, float z, float dx, float dy, float dz,
                         float cutoff, bool show) {
    // -1 selects mode 1, -3 mode 3 and other negative numbers mode 2; a cutoff near 0 switches the
    // mode off. For -3 the flag also starts or ends the shadow pass.
    if (n < 0) {
        lightModeFlag = std::fabs(cutoff) >= 0.00001f ? 1 : 0;
        lightModePosition[0] = x;
        lightModePosition[1] = y;
        lightModePosition[2] = z;
        if (n == -3) {
            lightMode = 3;
            SetShadowPass(lightModeFlag);
        } else {
            lightMode = n == -1 ? 1 : 2;
        }
        return;
    }
    // Numbers wrap at eight, so 9 means light 1.
    const int k = n & 7;
    const GLenum light = GL_LIGHT0 + k;
    if (cutoff == 0) {
        glDisable(light);
        lightsMask &= static_cast<std::uint8_t>(~(1u << k));
        // Lighting as a whole stays on until the last light's bit is cleared.
        if (lightsMask == 0) glDisable(GL_LIGHTING);
        return;
    }
    // The fourth value 1 makes this a point. OpenGL transforms it by the modelview matrix of the
    // moment, so the camera's matrix must be in place before the call.
    float position[4] = {x, y, z, 1};
    float direction[4] = {dx, dy, dz, 0};
    float rgba[4];
    ColourOf(rgba, colour, 1);
    const float noSpecular[4] = {0, 0, 0, 1};
    glEnable(GL_LIGHTING);
    glEnable(light);
    lightsMask |= static_cast<std::uint8_t>(1u << k);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glPushMatrix();
    const bool atOrigin = x == 0 && y == 0 && z == 0 && dx == 0 && dy == 0 && dz == 0;
    if (atOrigin) {
        const float fromZ[4] = {0, 0, 1, 0};
        glLightfv(light, GL_POSITION, fromZ);
        glLightfv(light, GL_DIFFUSE, rgba);
        glLightfv(light, GL_SPECULAR, noSpecular);
        glLightf(light, GL_SPOT_CUTOFF, 180);
    } else if (cutoff == 180) {
        glLightf(light, GL_SPOT_CUTOFF, 180);
        // A directional light's position points towards the light, so a beam going (0, -1, 0) is
        // stored as (0, 1, 0).
        for (int c = 0; c < 3; ++c) direction[c] = -direction[c];
        NormaliseDirection(direction);
        glLightfv(light, GL_POSITION, direction);
        glLightfv(light, GL_DIFFUSE, rgba);
        glLightfv(light, GL_SPECULAR, noSpecular);
    } else if (cutoff > 90) {
        // OpenGL accepts spot cutoffs of 0 to 90 or exactly 180, so 120, for instance, becomes a
        // point light shining all round.
        glLightf(light, GL_SPOT_CUTOFF, 180);
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_DIFFUSE, rgba);
        glLightfv(light, GL_SPECULAR, rgba);
    } else {
        glLightf(light, GL_SPOT_CUTOFF, cutoff);
        NormaliseDirection(direction);
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_SPOT_DIRECTION, direction);
        glLightfv(light, GL_DIFFUSE, rgba);
        glLightfv(light, GL_SPECULAR, rgba);
    }
    glPopMatrix();
    if (!show || atOrigin) return;
    const Vec3 at{x, y, z};
    DrawDot(at, 0x80C8FF, 40);
    if (cutoff > 90) return;
    const Vec3 beam{x + 500 * direction[0], y + 500 * direction[1], z + 500 * direction[2]};
    DrawLine(at, beam, 0x6CAAE1, 3);
}

void Corvane3D::SetLight(int n, std::int32_t colour) {
    // The direction runs from the eye to the origin. An eye at the origin makes all six values 0,
    // which selects the fixed light along z.
    SetLight(n, colour, cameraEye[0], cameraEye[1], cameraEye[2], -cameraEye[0], -cameraEye[1], -cameraEye[2], 180,
             false);
}
