// The sprite binding that the textured draws read.
#pragma once

#include <cstdint>

// First sprite of the last OpenGLCorvane::BindSpriteTextures; negative while
// no texture is bound, and then quads send no texture coordinates.
extern std::int32_t BoundSprite;
