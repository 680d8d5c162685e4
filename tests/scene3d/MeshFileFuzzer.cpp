// libFuzzer target of the mesh file readers: every input is read as a mesh
// file (binary or text), and a mesh that loads goes through the passes that
// the loaders and the drawing code run on it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/MemoryFiles.h"
#include "scene3d/MeshObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto block = std::make_shared<const MemoryBlock>(data, data + size);
    char name[24];
    const std::uint32_t key = RegisterMemoryFile(block, name);
    if (key == 0) return 0;
    // One part for every input, as an object slot is loaded again and again:
    // its display lists are reused.
    static MeshObjectX mesh;
    if (mesh.ReadDddFile(name) == 1) {
        mesh.BuildTriangleLists();
        mesh.ComputeBoundingSpheres();
        mesh.hasNormals = 0;
        mesh.ComputeNormals(true, true, true);
    }
    UnregisterMemoryFile(key);
    return 0;
}
