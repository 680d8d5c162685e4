// Small meshes for the mesh tests: stream vertices by position and colour.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "scene3d/MeshObject.h"

namespace qvxtest {

inline MeshVertex Vertex(float x, float y, float z, std::uint32_t colour = 0x00FFFFFF, float u = 0,
                         float v = 0) {
    MeshVertex vertex{};
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    vertex.u = u;
    vertex.v = v;
    SetVertexColour(vertex, colour);
    return vertex;
}

inline MeshVertex Marker(std::uint32_t marker) { return Vertex(0, 0, 0, marker); }

// Appends a frame holding the vertices, in order.
inline void AddFrame(MeshObject& mesh, std::initializer_list<MeshVertex> vertices) {
    ReserveMeshFrames(mesh.frames, mesh.frames.count + 1);
    MeshFrame& frame = mesh.frames[mesh.frames.count++];
    for (const MeshVertex& v : vertices) frame.vertices.Append(v);
}

}  // namespace qvxtest
