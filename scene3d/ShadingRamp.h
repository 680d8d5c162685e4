// The shading ramp of cel shading and the texels of a part's shading
// texture: one row per palette colour, along it the colour at the ramp's
// brightness steps.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/GrowArray.h"

// Brightness bytes shared by every part; empty until the first shading
// texture is built or the program sets it.
extern GrowArray<std::uint8_t> ShadingRamp;

// n <= 0 makes the ramp the one value 255, otherwise the n bytes.
void ReplaceShadingRamp(const std::uint8_t* bytes, std::int32_t n);

struct ShadingTexels {
    std::int32_t rows;
    std::int32_t columns;
    std::vector<std::uint8_t> rgba;  // rows x columns texels, row 0 first
};

// The texels for a palette; an empty ramp first receives the default ramp.
ShadingTexels BuildShadingTexels(const GrowArray<std::uint32_t>& palette);
