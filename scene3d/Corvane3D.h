// The 3D scene engine's scene object and the texture-mode command.
#pragma once

#include "runtime/RtTypes.h"

class OpenGLCorvane;

class Corvane3D {
public:
    // The scene draws through the display device it is made with.
    explicit Corvane3D(OpenGLCorvane* device);
    Corvane3D(const Corvane3D&) = delete;
    Corvane3D& operator=(const Corvane3D&) = delete;

    // Off ends a stencil-shadow pass that still runs; nothing else happens.
    void SetShadowPass(int on);
    // Below 255 makes that shader program current; anything else the fixed pipeline.
    void UseShaderProgram(int program);

    OpenGLCorvane* device;
    int shadowPassActive = 0;
    int currentProgram = -1;
};

// 0: later 3D texture binds use a sprite's plain texture, 1 its mip-mapped copy.
void SetMipmapping(RtNumber mode);
