// Construction, copying, clearing and growth of the mesh records.
#include "scene3d/MeshObject.h"

#include <utility>

// Keeps a vertex's packed and float colours in step, and gives the mesh records their copying,
// swapping, clearing and growth. For assignment, swap and clear, MeshObjectX runs the MeshObject
// step first, then the matching device step, then its own fields where it has any to handle. An
// array's count is separate from its capacity, which is why a clear without release can keep the
// storage for the next fill.
void SetVertexColour(MeshVertex& vertex, std::uint32_t colour) {
    vertex.colour = colour;
    if (IsReservedColour(colour)) {
        vertex.rgb[0] = vertex.rgb[1] = vertex.rgb[2] = 1.0f;
        return;
    }
    // The lowest byte is red: 0x000080FF gives 255 / 255 = 1, 128 / 255 = 0.502 and 0. The top
    // byte is ignored.
    for (int i = 0; i < 3; ++i) vertex.rgb[i] = static_cast<float>((colour >> (8 * i)) & 0xFF) / 255.0f;
}

MeshFrame& MeshFrame::operator=(const MeshFrame& source) {
    vertices.CopyFrom(source.vertices);
    triangles.CopyFrom(source.triangles);
    return *this;
}

void MeshFrame::Free() {
    vertices.Release();
    triangles.Release();
}

void MeshFrame::Swap(MeshFrame& other) noexcept {
    vertices.Swap(other.vertices);
    triangles.Swap(other.triangles);
    // The sphere travels with the triangles it was measured on, whereas operator= leaves it
    // behind.
    std::swap(radius, other.radius);
    std::swap(centre, other.centre);
}

void ReserveMeshFrames(GrowArray<MeshFrame>& frames, std::int32_t n) { frames.Reserve(n); }

void MeshObject::Clear(bool releaseMemory) {
    if (releaseMemory) {
        palette.Release();
        workTriangles.Release();
        frames.Release();
    } else {
        palette.count = 0;
        workTriangles.count = 0;
        // Runs to capacity, not count: frames beyond the count may still hold the streams of an
        // earlier, larger mesh, which would reappear once the count is raised again.
        for (std::int32_t i = 0; i < frames.capacity; ++i) {
            frames[i].vertices.count = 0;
            frames[i].triangles.count = 0;
        }
    }
    hasNormals = 0;
    hasTangents = 0;
    frames.count = 0;
}

void MeshObject::CopyMeshFrom(const MeshObject& source) {
    frames.count = 0;
    frames.Reserve(source.frames.count);
    for (std::int32_t i = 0; i < source.frames.count; ++i) frames[i] = source.frames[i];
    frames.count = source.frames.count;
    workTriangles.CopyFrom(source.workTriangles);
    palette.CopyFrom(source.palette);
    hasNormals = source.hasNormals;
    hasTangents = source.hasTangents;
}

void MeshObject::SwapMesh(MeshObject& other) noexcept {
    frames.Swap(other.frames);
    workTriangles.Swap(other.workTriangles);
    palette.Swap(other.palette);
    std::swap(hasNormals, other.hasNormals);
    std::swap(hasTangents, other.hasTangents);
}

MeshObjectX& MeshObjectX::operator=(const MeshObjectX& source) {
    // CopyMeshFrom zeroes frames.count before it reads the source's, so copying a part onto itself
    // would lose its frames.
    if (&source == this) return *this;
    CopyMeshFrom(source);
    CopyDeviceFrom(source);
    hasColours = source.hasColours;
    textureA = source.textureA;
    textureB = source.textureB;
    return *this;
}

void MeshObjectX::Swap(MeshObjectX& other) noexcept {
    SwapMesh(other);
    SwapDevice(other);
    std::swap(hasColours, other.hasColours);
    std::swap(textureA, other.textureA);
    std::swap(textureB, other.textureB);
}

// Not virtual: a call through a MeshObject reference empties the arrays but does not reach
// ClearDevice.
void MeshObjectX::Clear(bool releaseMemory) {
    MeshObject::Clear(releaseMemory);
    ClearDevice(releaseMemory);
}

// Only makes room; the caller sets parts.count afterwards, as LoadSceneFile does.
void ResizeObjectParts(GrowArray<MeshObjectX>& parts, std::int32_t n) { parts.Reserve(n); }
