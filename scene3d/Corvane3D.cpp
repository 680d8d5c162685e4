// The scene object as far as the engine's start-up and frame end use it.
#include "scene3d/Corvane3D.h"

namespace {
int g_mipmapping = 0;
}

Corvane3D::Corvane3D(OpenGLCorvane* display) : device(display) {}

void Corvane3D::SetShadowPass(int on) {
    if (on == 0) shadowPassActive = 0;
}

void Corvane3D::UseShaderProgram(int program) {
    if (static_cast<unsigned>(program) >= 255) currentProgram = -1;
}

void SetMipmapping(RtNumber mode) { g_mipmapping = mode != 0 ? 1 : 0; }
