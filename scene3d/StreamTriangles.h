// The triangles of a vertex stream, in the order and winding in which OpenGL
// assembles separate triangles, strips and fans: a strip A, B, C, D, E gives
// (A, B, C), (C, B, D), (C, D, E), a fan (A, B, C), (A, C, D), (A, D, E).
// A vertex is a marker by its own colour, so no palette position can make a
// colour one. Corners that complete no triangle before the next marker or
// the end are dropped.
#pragma once

#include <cstdint>

#include "scene3d/MeshObject.h"

inline bool IsStreamMarker(std::uint32_t colour) {
    return colour == MeshStartList || colour == MeshStartStrip || colour == MeshStartFan;
}

// Calls triangle(a, b, c) with the stream positions of every triangle's corners.
template <typename Triangle>
void ForEachStreamTriangle(const GrowArray<MeshVertex>& stream, Triangle&& triangle) {
    std::uint32_t mode = MeshStartList;
    int parity = 0;
    int collected = 0;
    std::int32_t corner[3] = {};
    for (std::int32_t k = 0; k < stream.count; ++k) {
        const std::uint32_t colour = stream[k].colour;
        if (IsStreamMarker(colour)) {
            mode = colour;
            collected = 0;
            parity = 0;
            continue;
        }
        corner[collected++] = k;
        if (collected < 3) continue;
        triangle(corner[0], corner[1], corner[2]);
        if (mode == MeshStartList) {
            collected = 0;
            continue;
        }
        collected = 2;
        if (mode == MeshStartFan || parity == 1) {
            corner[1] = corner[2];
        } else {
            corner[0] = corner[2];
        }
        if (mode == MeshStartStrip) parity ^= 1;
    }
}
