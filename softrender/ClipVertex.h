// The vertex record of the geometry stage and of every drawer.
#pragma once

#include <cstdint>

// Before projection every field is a Fixed16 clip-space value; after it x and
// y are 28.4 screen coordinates (y downwards) and z the depth value, w and the
// varyings unchanged. The varyings are packed from v[0] in the order u, v, r,
// g, b, light, keeping only those of the bound shader.
struct ClipVertex {
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::int32_t w;
    std::int32_t v[8];
};
