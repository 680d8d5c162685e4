// One entry of the scene's entity stack: the transformation that places the
// next object drawn or tested.
#pragma once

#include <cstdint>

struct EntityRotation {
    float angle;  // degrees
    float axis[3];
};

struct EntityStackEntry {
    std::int32_t matrixCount;    // 0 to 16
    std::int32_t rotationCount;  // 0 to 16
    EntityRotation rotations[16];
    float scale[3];
    float position[3];
    float matrices[16][16];  // column-major, in the order added
    // While composed is 0 the base that the pending lists are multiplied
    // into; while it is 1 the composed matrix.
    float matrix[16];
    std::int32_t composed;
};
