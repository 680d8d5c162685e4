// The triangle expansion of the vertex streams, the bounding spheres and the
// palette.
#include <cmath>
#include <unordered_map>

#include "scene3d/MeshDisplayLists.h"
#include "scene3d/MeshObject.h"
#include "scene3d/StreamTriangles.h"

// Turns each frame's marked vertex stream into a flat triangle list, measures a sphere around that
// list and gathers the stream's distinct colours into the palette. BuildPalette belongs before
// BuildTriangleLists, which reads the palette for hasColours and copies each vertex with its
// paletteIndex. ComputeBoundingSpheres belongs after it, because it looks only at the triangles. A
// mesh without frames makes BuildTriangleLists return at once, with workTriangles and hasColours
// unchanged.
void MeshObjectX::BuildTriangleLists() {
    if (frames.count == 0) return;
    for (std::int32_t f = 0; f < frames.count; ++f) {
        MeshFrame& frame = frames[f];
        frame.triangles.count = 0;
        if (frame.vertices.count < 3) continue;
        // Sized to the frame's triangles, not the array's first capacity: a
        // mesh may have many small frames.
        std::int64_t corners = 0;
        // The same walk runs twice, first to count and then to fill, so the fill can index without
        // growing the array. A strip of 5 vertices gives 3 triangles, or 9 corners. The sum is
        // 64-bit because it can reach almost three times the vertex count, beyond what an array
        // count holds.
        ForEachStreamTriangle(frame.vertices, [&](std::int32_t, std::int32_t, std::int32_t) { corners += 3; });
        if (corners > INT32_MAX) FailRuntime(kErrorOutOfMemory);
        GrowArray<MeshVertex>& out = frame.triangles;
        out.ReserveExactly(static_cast<std::int32_t>(corners));
        ForEachStreamTriangle(frame.vertices, [&](std::int32_t a, std::int32_t b, std::int32_t c) {
            out[out.count++] = frame.vertices[a];
            out[out.count++] = frame.vertices[b];
            out[out.count++] = frame.vertices[c];
        });
    }
    workTriangles.CopyFrom(frames[0].triangles);
    hasColours = 0;
    for (std::int32_t i = 0; i < palette.count; ++i) {
        // Markers and plain white do not count: a palette of 0xFFFFFFFF and 0x00FFFFFF leaves
        // hasColours at 0.
        if (palette[i] != 0x00FFFFFF && !IsReservedColour(palette[i])) hasColours = 1;
    }
    RecordFrameDisplayLists(*this);
}

void MeshObjectX::ComputeBoundingSpheres() {
    for (std::int32_t f = 0; f < frames.count; ++f) {
        MeshFrame& frame = frames[f];
        const GrowArray<MeshVertex>& t = frame.triangles;
        frame.radius = 0;
        frame.centre[0] = frame.centre[1] = frame.centre[2] = 0;
        // A frame without triangles keeps a sphere of radius 0 at the origin, and the division
        // below never sees a zero count.
        if (t.count == 0) continue;
        float sum[3] = {0, 0, 0};
        for (std::int32_t i = 0; i < t.count; ++i) {
            // A vertex shared by several triangles is added once for each, which pulls the centre
            // towards finely divided areas.
            for (int a = 0; a < 3; ++a) sum[a] += t[i].position[a];
        }
        const float inverse = 1.0f / static_cast<float>(t.count);
        for (int a = 0; a < 3; ++a) frame.centre[a] = sum[a] * inverse;
        float radius = 0;
        for (std::int32_t i = 0; i < t.count; ++i) {
            float squared = 0;
            for (int a = 0; a < 3; ++a) {
                const float d = t[i].position[a] - frame.centre[a];
                squared += d * d;
            }
            // Distances up to about 0.0003 count as 0.
            const float distance = squared > 1e-7f ? std::sqrt(squared) : 0.0f;
            if (distance > radius) radius = distance;
        }
        frame.radius = std::fabs(radius);
    }
}

void MeshObject::BuildPalette() {
    palette.count = 0;
    // The first position of every colour, as a search from the first entry finds it.
    std::unordered_map<std::uint32_t, std::int32_t> first;
    for (std::int32_t f = 0; f < frames.count; ++f) {
        GrowArray<MeshVertex>& stream = frames[f].vertices;
        for (std::int32_t k = 0; k < stream.count; ++k) {
            MeshVertex& vertex = stream[k];
            // palette.count is the position that Append fills next, so a new colour is recorded
            // where it will land; a known colour keeps its first position.
            auto [entry, added] = first.try_emplace(vertex.colour, palette.count);
            if (added) palette.Append(vertex.colour);
            // Position 256 is stored as 0 and position 299 as 43, so the index is unique only up
            // to 256 entries.
            vertex.paletteIndex = static_cast<std::uint8_t>(entry->second & 0xFF);
        }
    }
}
