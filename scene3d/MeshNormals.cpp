// Smooth vertex normals, tangents and binormals from the triangles of the
// vertex streams.
//
// Each corner refers to an accumulator entry: the vertex itself, or with
// welding every vertex of the same position key. Every triangle adds its
// face normal (and tangent and binormal) to its corners' entries; the sums,
// normalised, become the vertices' values. Each frame is summed afresh, and
// its triangles are those that BuildTriangleLists draws.
#include <cmath>
#include <unordered_map>
#include <vector>

#include "runtime/RtTypes.h"
#include "scene3d/MeshObject.h"
#include "scene3d/StreamTriangles.h"

namespace {

struct Vector {
    float x, y, z;
};

Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator*(Vector a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vector Cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Divided by its length when the squared length exceeds 1e-7.
Vector Normalised(Vector a) {
    const float squared = a.x * a.x + a.y * a.y + a.z * a.z;
    if (!(squared > 1e-7f)) return a;
    const float length = std::sqrt(squared);
    return length != 0 ? a * (1.0f / length) : a;
}

void Store(float* to, Vector a) {
    to[0] = a.x;
    to[1] = a.y;
    to[2] = a.z;
}

struct Sums {
    Vector normal{0, 0, 0};
    Vector tangent{0, 0, 0};
    Vector binormal{0, 0, 0};
};

Vector PositionOf(const MeshVertex& vertex) {
    return {vertex.position[0], vertex.position[1], vertex.position[2]};
}

// The entries of one frame. With welding, vertices whose position key is the
// same share an entry; a position whose key sum is not finite, or too large
// for a 64-bit integer, welds with nothing.
class Accumulator {
public:
    explicit Accumulator(bool weld) : weld_(weld) {}

    void Reset(std::int32_t vertexCount) {
        sums.clear();
        sums.reserve(static_cast<std::size_t>(vertexCount) + 1);
        byKey_.clear();
    }

    std::int32_t EntryFor(const MeshVertex& vertex) {
        if (weld_) {
            const RtNumber sum = static_cast<RtNumber>(vertex.position[0]) * 256 +
                                 static_cast<RtNumber>(vertex.position[1]) * 65536 +
                                 static_cast<RtNumber>(vertex.position[2]) * 16777216;
            if (std::isfinite(sum) && std::fabs(sum) < static_cast<RtNumber>(9.2e18)) {
                const auto key = static_cast<std::uint32_t>(static_cast<std::int64_t>(sum));
                auto [entry, added] = byKey_.try_emplace(key, static_cast<std::int32_t>(sums.size()));
                if (added) sums.emplace_back();
                return entry->second;
            }
        }
        sums.emplace_back();
        return static_cast<std::int32_t>(sums.size() - 1);
    }

    std::vector<Sums> sums;

private:
    bool weld_;
    std::unordered_map<std::uint32_t, std::int32_t> byKey_;
};

}  // namespace

void MeshObjectX::ComputeNormals(bool computeNormals, bool weldByPosition, bool computeTangents) {
    if (frames.count == 0 || frames[0].vertices.count == 0) return;
    if (hasNormals == 1) computeNormals = false;
    if (hasTangents == 1) computeTangents = false;
    if (!computeNormals && !computeTangents) return;
    hasNormals = 1;

    Accumulator accumulator(weldByPosition);
    std::vector<std::int32_t> entryOf;
    for (std::int32_t f = 0; f < frames.count; ++f) {
        GrowArray<MeshVertex>& stream = frames[f].vertices;
        accumulator.Reset(stream.count);
        entryOf.assign(static_cast<std::size_t>(stream.count), -1);
        for (std::int32_t k = 0; k < stream.count; ++k) {
            if (!IsStreamMarker(stream[k].colour))
                entryOf[static_cast<std::size_t>(k)] = accumulator.EntryFor(stream[k]);
        }
        Vector lastTangent{0, 0, 0};
        Vector lastBinormal{0, 0, 0};
        ForEachStreamTriangle(stream, [&](std::int32_t a, std::int32_t b, std::int32_t c) {
            const std::int32_t k[3] = {a, b, c};
            const MeshVertex* corner[3];
            Sums* sums[3];
            for (int i = 0; i < 3; ++i) {
                corner[i] = &stream[k[i]];
                sums[i] =
                    &accumulator.sums[static_cast<std::size_t>(entryOf[static_cast<std::size_t>(k[i])])];
            }
            const Vector p0 = PositionOf(*corner[0]);
            const Vector p1 = PositionOf(*corner[1]);
            const Vector p2 = PositionOf(*corner[2]);
            if (computeNormals) {
                const Vector n = Cross(p2 - p1, p1 - p0);
                for (Sums* s : sums) s->normal = s->normal + n;
            }
            if (computeTangents) {
                const Vector e1 = p1 - p0;
                const Vector e2 = p2 - p0;
                const float du1 = corner[1]->u - corner[0]->u, dv1 = corner[1]->v - corner[0]->v;
                const float du2 = corner[2]->u - corner[0]->u, dv2 = corner[2]->v - corner[0]->v;
                const float det = du1 * dv2 - dv1 * du2;
                // A triangle without a texture gradient repeats the last one's.
                if (std::fabs(det) > 1e-5f) {
                    lastTangent = (e1 * dv2 - e2 * dv1) * (1.0f / det);
                    lastBinormal = (e2 * du1 - e1 * du2) * (1.0f / det);
                }
                for (Sums* s : sums) {
                    s->tangent = s->tangent + lastTangent;
                    s->binormal = s->binormal + lastBinormal;
                }
            }
        });

        for (Sums& s : accumulator.sums) {
            s.normal = Normalised(s.normal);
            s.binormal = Normalised(s.binormal);
            s.tangent = Normalised(s.tangent);
        }
        for (std::int32_t k = 0; k < stream.count; ++k) {
            std::int32_t entry = entryOf[static_cast<std::size_t>(k)];
            if (entry < 0) {
                if (accumulator.sums.empty()) continue;
                entry = 0;  // markers take the first entry's values
            }
            const Sums& s = accumulator.sums[static_cast<std::size_t>(entry)];
            if (computeNormals) Store(stream[k].normal, s.normal);
            if (computeTangents) {
                Store(stream[k].binormal, s.binormal);
                Store(stream[k].tangent, s.tangent);
            }
        }
    }
    if (computeTangents) hasTangents = 1;
    BuildTriangleLists();
}
