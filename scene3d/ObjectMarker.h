// The marker vertex that opens a triangle list, fan or strip in a built object.
#pragma once

#include <cstdint>

#include "scene3d/MeshObject.h"

// Type 0 a list marker, 2 a fan marker, any other a strip marker; white, the
// rest 0.
inline MeshVertex ObjectMarker(std::int32_t type) {
    MeshVertex marker{};
    SetVertexColour(marker, type == 0 ? MeshStartList : type == 2 ? MeshStartFan : MeshStartStrip);
    return marker;
}
