// The blend-mode command on OpenGL: blending, alpha test and the device's global alpha.
#include <windows.h>

#include <GL/gl.h>

#include <cmath>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ScreenCommands.h"

void SetBlendMode(RtNumber mode) {
    const float m = static_cast<float>(mode);
    glEnable(GL_BLEND);
    float alpha = 1.0f;
    if (m == 0.0f) {
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, m > 0.0f ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        alpha = std::fmin(std::fabs(m), 1.0f);
    }
    EngineDisplay->globalAlpha = alpha;
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
}
