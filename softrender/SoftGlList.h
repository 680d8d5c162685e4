// The vertex of vertex arrays and display lists, and a display list.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "softrender/FixedMath.h"

// Normal and texture coordinates hold a value only when the list's flags say
// so; colours are 0x10000 each when the input carries none.
struct SoftGlVertex {
    Fixed16 x, y, z;
    Fixed16 nx, ny, nz;
    Fixed16 r, g, b;
    Fixed16 u, v;
};

// Triangles as three vertex numbers each. Assigning a list copies its
// elements into storage of the target's own, of exactly their count when it
// must grow: a mesh may record many small lists.
struct SoftGlList {
    GrowArray<SoftGlVertex> vertices{128, 512};
    GrowArray<std::int32_t> indices{128, 512};
    int hasTexCoords = 0;
    int hasColours = 0;
    int hasNormals = 0;

    SoftGlList() = default;
    SoftGlList(const SoftGlList& other) { *this = other; }
    SoftGlList& operator=(const SoftGlList& other) {
        vertices.CopyExactlyFrom(other.vertices);
        indices.CopyExactlyFrom(other.indices);
        hasTexCoords = other.hasTexCoords;
        hasColours = other.hasColours;
        hasNormals = other.hasNormals;
        return *this;
    }
};
