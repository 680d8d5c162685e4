// The ".ddd" binary mesh: a palette, one set of texture coordinates and key
// frames of vertices, little-endian. Version 2.0 stores float positions; the
// older layout (1.02 up to 2.0) stores bytes with a per-frame offset and
// scale, and its texture v upside down.
//
// A file is outside input: every count must fit into the bytes that follow,
// every frame must have the same vertex count, covered by the texture
// coordinates, and every palette and normal index must lie within its table;
// anything else fails the load.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/DirectoryOps.h"
#include "runtime/FileWriteReport.h"
#include "runtime/RtFile.h"
#include "runtime/RuntimeError.h"
#include "scene3d/DddNormalTable.h"
#include "scene3d/DddaMesh.h"
#include "scene3d/MeshFileBytes.h"
#include "scene3d/MeshObject.h"

namespace {

constexpr std::uint32_t kDddMagic = 0x00C6B317;
constexpr double kNewestVersion = 2.0;
constexpr double kOldestVersion = 1.02;
constexpr std::size_t kNameBytes = 1024;  // the name buffers, terminating zero included

struct TexturePair {
    float u, v;
};

// Non-negative and no more than the bytes left could hold at itemBytes each.
bool FitCount(std::int32_t& count, std::size_t itemBytes, const ByteCursor& in) {
    if (count < 0) count = 0;
    return static_cast<std::size_t>(count) <= in.Left() / itemBytes;
}

bool DecodeVertex(MeshVertex& vertex, std::uint8_t normalIndex, std::uint8_t paletteIndex,
                  const GrowArray<std::uint32_t>& palette) {
    if (normalIndex >= kDddNormalCount || paletteIndex >= palette.count) return false;
    std::memcpy(vertex.normal, DddNormalTable[normalIndex], sizeof vertex.normal);
    vertex.paletteIndex = paletteIndex;
    SetVertexColour(vertex, palette[paletteIndex]);
    return true;
}

// Reads the frames after the texture coordinates; false on any damage.
bool ReadFrames(ByteCursor& in, double version, std::int32_t frameCount, const std::vector<TexturePair>& uv,
                MeshObject& mesh) {
    const bool newest = version == kNewestVersion;
    const std::size_t recordBytes = newest ? 14 : 5;
    ReserveMeshFrames(mesh.frames, frameCount);
    std::int32_t previous = 0;
    for (std::int32_t f = 0; f < frameCount; ++f) {
        std::int32_t n = previous;
        if (!in.Take(n)) return false;
        float offset[3] = {}, scale[3] = {};
        if (!newest && !(in.Take(offset) && in.Take(scale))) return false;
        if (!FitCount(n, recordBytes, in) || static_cast<std::size_t>(n) > uv.size()) return false;
        if (f > 0 && n != previous) return false;
        previous = n;
        MeshFrame& frame = mesh.frames[mesh.frames.count++];
        // A frame takes only what the file holds, not the array's first capacity.
        frame.vertices.ReserveExactly(n);
        for (std::int32_t k = 0; k < n; ++k) {
            MeshVertex vertex{};
            std::uint8_t normalIndex, paletteIndex;
            if (newest) {
                if (!in.Take(vertex.position)) return false;
            } else {
                std::uint8_t packed[3];
                if (!in.Take(packed)) return false;
                for (int a = 0; a < 3; ++a)
                    vertex.position[a] = (static_cast<float>(packed[a]) - offset[a]) * scale[a];
            }
            if (!(in.Take(normalIndex) && in.Take(paletteIndex))) return false;
            if (!DecodeVertex(vertex, normalIndex, paletteIndex, mesh.palette)) return false;
            vertex.u = uv[static_cast<std::size_t>(k)].u;
            vertex.v = newest ? uv[static_cast<std::size_t>(k)].v : -uv[static_cast<std::size_t>(k)].v;
            frame.vertices[frame.vertices.count++] = vertex;
        }
    }
    return true;
}

bool ReadBinaryMesh(ByteCursor& in, MeshObject& mesh) {
    double version = 0;
    std::int32_t frameCount = 0, paletteCount = 0, uvCount = 0;
    if (!(in.Take(version) && in.Take(frameCount) && in.Take(paletteCount) && in.Take(uvCount))) return false;
    if (!(version >= kOldestVersion && version <= kNewestVersion)) {
        AppendErrorLog("Wrong .ddd version.");
        return false;
    }
    if (!FitCount(paletteCount, 4, in)) return false;
    mesh.palette.step = mesh.palette.firstCapacity = 1;
    mesh.palette.Reserve(paletteCount);
    for (std::int32_t i = 0; i < paletteCount; ++i) in.Take(mesh.palette[mesh.palette.count++]);
    if (!FitCount(uvCount, 8, in)) return false;
    std::vector<TexturePair> uv(static_cast<std::size_t>(uvCount));
    for (TexturePair& pair : uv) in.Take(pair);
    // Every frame needs at least its count.
    if (!FitCount(frameCount, 4, in)) return false;
    if (version != kNewestVersion) mesh.frames.step = mesh.frames.firstCapacity = 1;
    if (!ReadFrames(in, version, frameCount, uv, mesh)) return false;
    mesh.hasNormals = 1;
    return true;
}

void Append(std::string& out, const void* value, std::size_t bytes) {
    out.append(static_cast<const char*>(value), bytes);
}

}  // namespace

std::uint8_t ChooseDddNormalIndex(const float normal[3]) {
    float n[3] = {normal[0], normal[1], normal[2]};
    const float squared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (squared > 1e-7f) {
        const float length = std::sqrt(squared);
        if (length != 0) {
            for (float& c : n) c /= length;
        }
    }
    std::uint8_t index = 0;
    float best = 10000.0f;
    for (int i = 0; i < kDddNormalCount; ++i) {
        const float* t = DddNormalTable[i];
        const float d = std::fabs(n[0] * (n[0] - t[0]) + n[1] * (n[1] - t[1]) + n[2] * (n[2] - t[2]));
        if (d <= best) {
            index = static_cast<std::uint8_t>(i);
            if (d == 0) break;
            best = d;
        }
    }
    return index;
}

std::int32_t MeshObject::ReadDddFile(const char* name) {
    Clear(true);
    std::vector<std::uint8_t> bytes;
    if (!ReadMeshFileBytes(name, bytes)) return 0;
    ByteCursor in(bytes.data(), bytes.data() + bytes.size());
    std::uint32_t magic = 0;
    bool loaded;
    if (in.Take(magic) && magic == kDddMagic) {
        loaded = ReadBinaryMesh(in, *this);
    } else {
        DddaMesh text;
        loaded = ParseDddaText(text, bytes);
        if (loaded) ConvertDddaMesh(text);
    }
    if (loaded) return 1;
    AppendErrorLog("# read error");
    AppendErrorLog(name);
    Clear(true);
    return 0;
}

std::int32_t MeshObject::WriteDddFile(const char* name) const {
    if (frames.count == 0 || IsMemoryFileName(name)) return 0;
    const std::string temporary = std::string(name) + ".new";
    if (std::strlen(name) >= kNameBytes || !FitsPathLimit(temporary.c_str())) return 0;

    std::string out;
    const std::int32_t uvCount = frames[0].vertices.count;
    Append(out, &kDddMagic, 4);
    Append(out, &kNewestVersion, 8);
    Append(out, &frames.count, 4);
    Append(out, &palette.count, 4);
    Append(out, &uvCount, 4);
    if (palette.count > 0) Append(out, palette.data, 4 * static_cast<std::size_t>(palette.count));
    for (std::int32_t k = 0; k < uvCount; ++k) {
        Append(out, &frames[0].vertices[k].u, 4);
        Append(out, &frames[0].vertices[k].v, 4);
    }
    for (std::int32_t f = 0; f < frames.count; ++f) {
        const GrowArray<MeshVertex>& stream = frames[f].vertices;
        Append(out, &stream.count, 4);
        for (std::int32_t k = 0; k < stream.count; ++k) {
            const std::uint8_t indexes[2] = {ChooseDddNormalIndex(stream[k].normal), stream[k].paletteIndex};
            Append(out, stream[k].position, 12);
            Append(out, indexes, 2);
        }
    }
    if (out.size() > static_cast<std::size_t>(INT32_MAX)) return 0;

    // The old file gives way only to a complete new one.
    RtFile file;
    if (!file.OpenWrite(temporary.c_str())) {
        ReportUnwritableFile(name);
        return 0;
    }
    const bool written = file.Write(out.data(), static_cast<std::int32_t>(out.size()));
    if (!file.Close() || !written || !DiskReplaceFile(temporary.c_str(), name)) {
        DiskDeleteFile(temporary.c_str());
        return 0;
    }
    return 1;
}
