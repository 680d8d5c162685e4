// The OpenGL objects that a mesh part owns in the Windows program.
#pragma once

class MeshObjectX;

#ifdef _WIN32
// Deletes the part's buffer objects (when the buffer-object entry points were
// loaded) and its shading texture; their names become 0.
void DeleteMeshGlObjects(MeshObjectX& part);
#endif
