// The OpenGL objects that a mesh part or an object slot owns in the Windows
// program.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"

class MeshObjectX;

#ifdef _WIN32
// Deletes the part's buffer objects (when the buffer-object entry points were
// loaded) and its shading texture; their names become 0.
void DeleteMeshGlObjects(MeshObjectX& part);
// Deletes the count texture names held in names; the array stays as it is.
void DeleteTextureNames(const GrowArray<std::uint32_t>& names);
#endif
