// The texture sides that the GL driver and a sprite slot take.
#pragma once

#include <windows.h>

#include <GL/gl.h>

#include <algorithm>

#include "gfx2d/SpriteTextureSize.h"

// The current context's largest texture side.
inline int MaxTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

// The largest image side a sprite slot holds on this driver, at least 16.
inline int SpriteSideLimit() { return std::clamp(MaxTextureSide(), 16, static_cast<int>(kMaxSpriteSide)); }
