// Clipping of the batch at the six planes -w <= x, y, z <= w, before
// projection. Only the planes that some vertex of the batch lies outside are
// applied, to every primitive of the batch. New vertices are interpolated in
// clip space and taken from the end of the pool; the batch is edited in place.
#include <algorithm>
#include <cstdint>

#include "softrender/GeometryStage.h"

namespace {

constexpr int kPlaneCount = 6;
constexpr std::int32_t kParameterOne = 0x1000000;  // 1.0 in 8.24

// Signed distance to plane 0..5 (x = w, x = -w, y = w, y = -w, z = w, z = -w);
// inside when not negative. Formed in 64 bits: w and x each reach 2^31 in
// magnitude, so their sum or difference does not fit in 32.
std::int64_t Distance(const ClipVertex& v, int plane) {
    const std::int64_t w = v.w;
    switch (plane) {
        case 0:
            return w - v.x;
        case 1:
            return w + v.x;
        case 2:
            return w - v.y;
        case 3:
            return w + v.y;
        case 4:
            return w - v.z;
        default:
            return w + v.z;
    }
}

int Outcode(const ClipVertex& v) {
    int code = 0;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        if (Distance(v, plane) < 0) code |= 1 << plane;
    }
    return code;
}

// dFrom / (dFrom - dTo) in 8.24, divided in 64 bits: a reciprocal of the
// difference keeps too few bits once the distances span thousands of units.
// The callers pass distances of opposite signs (or one of them 0 and the
// other not), so the difference is never 0 and the quotient lies in 0..1.0.
std::int32_t EdgeParameter(std::int64_t dFrom, std::int64_t dTo) {
    return static_cast<std::int32_t>((dFrom << 24) / (dFrom - dTo));
}

// The difference in 64 bits: ends of opposite signs lie up to 2^32 apart. The
// result lies between the ends, so it fits.
std::int32_t Lerp(std::int32_t from, std::int32_t to, std::int32_t t) {
    return from + static_cast<std::int32_t>(((std::int64_t{to} - from) * t) >> 24);
}

}  // namespace

void GeometryStage::InterpolateClipVertex(int t, int from, int to) {
    ClipVertex& made = clipVertices[clipVertexCount++];
    const ClipVertex& a = clipVertices[from];
    const ClipVertex& b = clipVertices[to];
    made.x = Lerp(a.x, b.x, t);
    made.y = Lerp(a.y, b.y, t);
    made.z = Lerp(a.z, b.z, t);
    made.w = Lerp(a.w, b.w, t);
    const std::int32_t varyings = varyingCountFunction();
    for (std::int32_t i = 0; i < varyings; ++i) made.v[i] = Lerp(a.v[i], b.v[i], t);
}

bool GeometryStage::ClipPolygon(int plane, const std::int32_t* in, int n, std::int32_t* out, int& outCount) {
    outCount = 0;
    std::int32_t previous = in[0];
    std::int64_t dPrevious = Distance(clipVertices[previous], plane);
    for (int k = 1; k <= n; ++k) {  // the last edge runs back to in[0]
        const std::int32_t current = in[k % n];
        const std::int64_t dCurrent = Distance(clipVertices[current], plane);
        if (dPrevious >= 0) {
            if (outCount == kMaxClipPolygon) return false;
            out[outCount++] = previous;
        }
        if ((dPrevious > 0 && dCurrent <= 0) || (dPrevious <= 0 && dCurrent > 0)) {
            if (outCount == kMaxClipPolygon || clipVertexCount == kPoolSize) return false;
            // Measured from the end outside the plane (from previous when
            // neither is), so an edge shared by two triangles is cut at the
            // same point in both.
            if (dCurrent < 0) {
                InterpolateClipVertex(EdgeParameter(dCurrent, dPrevious), current, previous);
            } else {
                InterpolateClipVertex(EdgeParameter(dPrevious, dCurrent), previous, current);
            }
            out[outCount++] = clipVertexCount - 1;
        }
        previous = current;
        dPrevious = dCurrent;
    }
    return outCount >= 3;
}

void GeometryStage::ClipTriangles() {
    if (clipVertexCount == 0) return;
    int active = 0;
    for (std::int32_t k = 0; k < clipVertexCount; ++k) active |= Outcode(clipVertices[k]);
    if (active == 0) return;

    const std::uint32_t triangleEntries = indexCount;
    for (std::uint32_t i = 0; i + 3 <= triangleEntries; i += 3) {
        std::int32_t buffers[2][kMaxClipPolygon];
        std::int32_t* polygon = buffers[0];
        int n = 3;
        for (int j = 0; j < 3; ++j) {
            polygon[j] = indices[i + j];
            indices[i + j] = -1;
        }
        bool kept = true;
        for (int plane = 0; plane < kPlaneCount && kept; ++plane) {
            if ((active & (1 << plane)) == 0) continue;
            std::int32_t* clipped = polygon == buffers[0] ? buffers[1] : buffers[0];
            int clippedCount = 0;
            kept = ClipPolygon(plane, polygon, n, clipped, clippedCount);
            polygon = clipped;
            n = clippedCount;
        }
        if (!kept) continue;
        for (int j = 0; j < 3; ++j) indices[i + j] = polygon[j];
        for (int k = 2; k + 1 < n; ++k) {  // the rest as a fan around polygon[0]
            indices[indexCount++] = polygon[0];
            indices[indexCount++] = polygon[k];
            indices[indexCount++] = polygon[k + 1];
        }
    }
}

void GeometryStage::ClipLines() {
    if (clipVertexCount == 0) return;
    int outcodes[kPoolSize];
    int active = 0;
    for (std::int32_t k = 0; k < clipVertexCount; ++k) {
        outcodes[k] = Outcode(clipVertices[k]);
        active |= outcodes[k];
    }
    if (active == 0) return;

    const std::uint32_t lineEntries = indexCount;
    for (std::uint32_t i = 0; i + 1 < lineEntries; i += 2) {
        const std::int32_t a = indices[i];
        const std::int32_t b = indices[i + 1];
        indices[i] = -1;
        indices[i + 1] = -1;
        std::int32_t cutA = 0;  // fractions cut away at each end
        std::int32_t cutB = 0;
        bool kept = true;
        for (int plane = 0; plane < kPlaneCount && kept; ++plane) {
            if ((active & (1 << plane)) == 0) continue;
            const std::int64_t dA = Distance(clipVertices[a], plane);
            const std::int64_t dB = Distance(clipVertices[b], plane);
            if (dA < 0 && dB < 0) {
                kept = false;
            } else {
                if (dA < 0) {
                    cutA = std::max(cutA, EdgeParameter(dA, dB));
                } else if (dB < 0) {
                    cutB = std::max(cutB, EdgeParameter(dB, dA));
                }
                kept = cutA + cutB < kParameterOne;
            }
        }
        if (!kept) continue;
        indices[i] = a;
        indices[i + 1] = b;
        if (outcodes[a] != 0) {
            InterpolateClipVertex(cutA, a, b);
            indices[i] = clipVertexCount - 1;
        }
        if (outcodes[b] != 0) {
            InterpolateClipVertex(cutB, b, a);
            indices[i + 1] = clipVertexCount - 1;
        }
    }
}

void GeometryStage::ClipPoints() {
    if (clipVertexCount == 0) return;
    int active = 0;
    for (std::int32_t k = 0; k < clipVertexCount; ++k) active |= Outcode(clipVertices[k]);
    if (active == 0) return;
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        if (Outcode(clipVertices[indices[i]]) != 0) indices[i] = -1;
    }
}
