// The two sprites whose textures the next 3D object drawing uses, and whether
// their mip-mapped copies are used: program-wide, reset by every frame end.
#pragma once

#include <cstdint>

#include "runtime/RtTypes.h"

struct TextureSelection {
    std::int32_t first = -1;  // negative: none
    std::int32_t second = -1;
    std::int32_t mipmapping = 0;  // non-zero: the mip-mapped copies
};

extern TextureSelection SelectedTextures;

// Binds the selection through the display device.
void BindSelectedTextures();
// Selects the two sprites (truncated toward zero) and binds them; with a
// shader program current, its samplers "TextureID1" and "TextureID2" read
// texture units 0 and 1.
void SetTextures3D(RtNumber first, RtNumber second);
// Points a current shader program's two samplers at units 0 and 1; defined
// by the scene folder (scene3d/gl/; scene3d/none/ where there are no shaders).
void SetShaderSamplers();
