// The vertex record of the geometry stage and of every drawer, and the
// clip-space position the geometry stage keeps beside it.
#pragma once

#include <cstdint>

// x and y are 28.4 screen coordinates (y downwards), z the depth value and w
// the clip-space w (Fixed16), all written by the projection. The varyings are
// Fixed16, packed from v[0] in the order u, v, r, g, b, light, keeping only
// those of the bound shader.
struct ClipVertex {
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::int32_t w;
    std::int32_t v[8];
};

// Fixed16 in 64 bits: vertices far outside the view volume pass the 32-bit
// range (clip x is about 1.3 times eye x at a field of view of 60 degrees on
// a 4:3 screen), and the clipper measures and cuts them in 64 bits. What it
// leaves lies inside the volume, x, y and z within w; w passes the range only
// behind a far plane set past it.
struct ClipPosition {
    std::int64_t x;
    std::int64_t y;
    std::int64_t z;
    std::int64_t w;
};
