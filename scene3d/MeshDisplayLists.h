// The display lists of a mesh's frames, implemented once per program kind:
// the handheld programs record each frame's triangles into a SoftGl list,
// the Windows program draws from the vertex arrays and records nothing.
#pragma once

class MeshObjectX;

// Records frame k's triangles into list k of mesh.displayLists. The lists of
// an earlier call are used again; only frames beyond them get new lists, and
// lists beyond the frames are emptied and kept for a later fill.
void RecordFrameDisplayLists(MeshObjectX& mesh);
