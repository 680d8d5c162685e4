// Reading a mesh file's bytes through RtFile (disk or memory file).
#include "scene3d/MeshFileBytes.h"

#include "runtime/RtFile.h"

bool ReadMeshFileBytes(const char* name, std::vector<std::uint8_t>& bytes) {
    RtFile file;
    if (!file.OpenRead(name)) return false;
    bytes.resize(static_cast<std::size_t>(file.size));
    const bool read = bytes.empty() || file.Read(bytes.data(), file.size);
    file.Close();
    return read;
}
