// The edge neighbours, facing and silhouette of a triangle-vertex list for
// stencil shadow volumes, and the volume's geometry.
//
// Edge e of triangle t joins its vertices e and (e + 1) mod 3; entry 3t + e
// of the edge list belongs to it. Vertices whose positions agree within
// 0.00001 per coordinate are one corner when neighbours are found.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "scene3d/MeshObject.h"
#include "scene3d/ShadowEdge.h"

// Fills edges (3 per triangle) with the neighbour across every edge, -1 for
// none; where more than two triangles share an edge, the last one found wins.
void FindEdgeNeighbours(const GrowArray<MeshVertex>& triangles, GrowArray<ShadowEdge>& edges);

// facing[t] := 1 when triangle t faces the light (or its plane holds it);
// an edge is on the silhouette when its triangle faces the light and the
// neighbour does not, or there is none.
void MarkSilhouette(const GrowArray<MeshVertex>& triangles, const float* light, GrowArray<ShadowEdge>& edges,
                    GrowArray<std::uint8_t>& facing);

// A homogeneous corner of the volume; w 0 is a point at infinity.
struct VolumeCorner {
    float x, y, z, w;
};

// Calls quad(corners) for every silhouette edge extruded away from the light,
// then, with caps, triangle(corners) for every triangle: as it is when it
// faces the light, else pushed to infinity.
template <typename Quad, typename Triangle>
void ForEachVolumeFace(const GrowArray<MeshVertex>& triangles, const GrowArray<ShadowEdge>& edges,
                       const GrowArray<std::uint8_t>& facing, const float* light, bool caps, Quad&& quad,
                       Triangle&& triangle) {
    const std::int32_t count = facing.count;
    auto at = [&](std::int32_t k, bool atInfinity) {
        const float* p = triangles[k].position;
        if (!atInfinity) return VolumeCorner{p[0], p[1], p[2], 1};
        return VolumeCorner{p[0] - light[0], p[1] - light[1], p[2] - light[2], 0};
    };
    for (std::int32_t t = 0; t < count; ++t) {
        if (facing[t] != 1) continue;
        for (int e = 0; e < 3; ++e) {
            if (edges[3 * t + e].silhouette != 1) continue;
            const std::int32_t p = 3 * t + e, q = 3 * t + (e + 1) % 3;
            const VolumeCorner corners[4] = {at(q, false), at(p, false), at(p, true), at(q, true)};
            quad(corners);
        }
    }
    if (!caps) return;
    for (std::int32_t t = 0; t < count; ++t) {
        const bool atInfinity = facing[t] != 1;
        const VolumeCorner corners[3] = {at(3 * t, atInfinity), at(3 * t + 1, atInfinity), at(3 * t + 2, atInfinity)};
        triangle(corners);
    }
}
