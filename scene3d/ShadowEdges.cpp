// Edge neighbours and silhouettes of triangle-vertex lists.
#include "scene3d/ShadowEdges.h"

#include <cmath>

namespace {

// Prepares a triangle list for shadow volumes in two stages. FindEdgeNeighbours depends on the
// positions alone, so its result holds until the triangles change. MarkSilhouette needs those
// neighbours and runs again whenever the light moves, rewriting facing and the silhouette flags.
// The light must be given in the same space as the vertices.
bool SamePosition(const MeshVertex& a, const MeshVertex& b) {
    for (int k = 0; k < 3; ++k) {
        // Written as a negated <= so that a NaN coordinate matches nothing.
        if (!(std::fabs(a.position[k] - b.position[k]) <= 0.00001f)) return false;
    }
    return true;
}

}  // namespace

void FindEdgeNeighbours(const GrowArray<MeshVertex>& triangles, GrowArray<ShadowEdge>& edges) {
    const std::int32_t count = triangles.count / 3;
    const std::int32_t edgeCount = 3 * count;
    edges.Reserve(edgeCount);
    edges.count = edgeCount;
    for (std::int32_t k = 0; k < edgeCount; ++k) edges[k] = {-1, 0};

    GrowArray<std::int32_t> welded{128, 512};
    welded.Reserve(edgeCount);
    welded.count = edgeCount;
    // Each vertex gets the lowest index at its position, its own when there is none earlier, so
    // edges can be compared as integers. The work can grow with the square of the vertex count.
    for (std::int32_t i = 0; i < edgeCount; ++i) {
        std::int32_t j = 0;
        while (j < i && !SamePosition(triangles[j], triangles[i])) ++j;
        welded[i] = j;
    }
    // Edge 2 of triangle 4 runs from vertex 14 back to vertex 12.
    auto end = [&](std::int32_t t, int e, int which) { return welded[3 * t + (e + which) % 3]; };
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        for (int e = 0; e < 3; ++e) {
            // Already paired from an earlier triangle; the search below looks only at later ones
            // and writes both sides of a match.
            if (edges[3 * i + e].neighbour != -1) continue;
            const std::int32_t a = end(i, e, 0), b = end(i, e, 1);
            for (std::int32_t l = i + 1; l < count; ++l) {
                for (int m = 0; m < 3; ++m) {
                    const std::int32_t c = end(l, m, 0), d = end(l, m, 1);
                    // Either direction matches, so neighbours are found even where their winding
                    // disagrees.
                    if ((a == c && b == d) || (a == d && b == c)) {
                        edges[3 * i + e].neighbour = l;
                        edges[3 * l + m].neighbour = i;
                    }
                }
            }
        }
    }
}

void MarkSilhouette(const GrowArray<MeshVertex>& triangles, const float* light, GrowArray<ShadowEdge>& edges,
                    GrowArray<std::uint8_t>& facing) {
    const std::int32_t count = triangles.count / 3;
    facing.Reserve(count);
    facing.count = count;
    for (std::int32_t t = 0; t < count; ++t) {
        const float* a = triangles[3 * t].position;
        const float* b = triangles[3 * t + 1].position;
        const float* c = triangles[3 * t + 2].position;
        const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
        const float v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
        // The normal points to the side from which the vertices run clockwise. (1,0,0), (0,0,0),
        // (0,1,0) gives (0,0,1), so a light at (0,0,5) makes side 5 and the triangle faces it.
        // Only the sign matters, so the normal is not scaled to length 1.
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        float side = 0;
        for (int k = 0; k < 3; ++k) side += n[k] * (light[k] - (a[k] + b[k] + c[k]) * 0.33333334f);
        facing[t] = side >= 0 ? 1 : 0;
    }
    // A separate pass, because a neighbour may come later in the list than the edge's own triangle
    // and its facing must be known by then.
    for (std::int32_t k = 0; k < 3 * count && k < edges.count; ++k) {
        const std::int32_t neighbour = edges[k].neighbour;
        edges[k].silhouette = facing[k / 3] == 1 && (neighbour == -1 || facing[neighbour] == 0) ? 1 : 0;
    }
}
