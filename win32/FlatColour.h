// The flat colour rule that the flat primitives and the polygon vertices share.
#pragma once

#include <cstdint>

#include "gfx2d/OpenGLCorvane.h"

// 0 for the sprite key colour (invisible under blending), else the global alpha as a byte.
inline std::uint8_t FlatAlpha(const OpenGLCorvane& device, std::uint32_t colour) {
    return colour == device.spriteKeyColour ? 0 : static_cast<std::uint8_t>(255.0f * device.globalAlpha);
}
