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
// inside when not negative.
std::int64_t Distance(const ClipPosition& p, int plane) {
    switch (plane) {
        case 0:
            return p.w - p.x;
        case 1:
            return p.w + p.x;
        case 2:
            return p.w - p.y;
        case 3:
            return p.w + p.y;
        case 4:
            return p.w - p.z;
        default:
            return p.w + p.z;
    }
}

int Outcode(const ClipPosition& p) {
    int code = 0;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        if (Distance(p, plane) < 0) code |= 1 << plane;
    }
    return code;
}

// dFrom / (dFrom - dTo) in 8.24, truncated. The callers pass distances of
// opposite signs (or one of them 0 and the other not), so the difference is
// never 0 and the quotient lies in 0..1.0. Past 2^38 the shift by 24 would
// not fit in 64 bits, and the quotient is taken 12 bits at a time.
std::int32_t EdgeParameter(std::int64_t dFrom, std::int64_t dTo) {
    constexpr std::int64_t kOneDivision = std::int64_t{1} << 38;
    if (dFrom > -kOneDivision && dFrom < kOneDivision) {
        return static_cast<std::int32_t>((dFrom << 24) / (dFrom - dTo));
    }
    const std::int64_t a = dFrom < 0 ? -dFrom : dFrom;
    const std::int64_t b = dFrom < 0 ? dTo - dFrom : dFrom - dTo;
    const std::int64_t high = (a << 12) / b;
    const std::int64_t low = (((a << 12) % b) << 12) / b;
    return static_cast<std::int32_t>((high << 12) + low);
}

// from + floor((to - from) * t / 2^24) for t in 0..1.0 (8.24), the product
// taken in two parts so that ends of clip positions far apart cannot pass 64
// bits. The result lies between the ends.
std::int64_t Lerp(std::int64_t from, std::int64_t to, std::int32_t t) {
    const std::int64_t d = to - from;
    return from + (d >> 24) * t + (((d & 0xFFFFFF) * t) >> 24);
}

}  // namespace

void GeometryStage::InterpolateClipVertex(int t, int from, int to) {
    const std::int32_t k = clipVertexCount++;
    const ClipPosition& a = clipPositions[from];
    const ClipPosition& b = clipPositions[to];
    clipPositions[k] = {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)};
    ClipVertex& made = clipVertices[k];
    const std::int32_t varyings = varyingCountFunction();
    for (std::int32_t i = 0; i < varyings; ++i) {
        made.v[i] = static_cast<std::int32_t>(Lerp(clipVertices[from].v[i], clipVertices[to].v[i], t));
    }
}

bool GeometryStage::ClipPolygon(int plane, const std::int32_t* in, int n, std::int32_t* out, int& outCount) {
    outCount = 0;
    std::int32_t previous = in[0];
    std::int64_t dPrevious = Distance(clipPositions[previous], plane);
    for (int k = 1; k <= n; ++k) {  // the last edge runs back to in[0]
        const std::int32_t current = in[k % n];
        const std::int64_t dCurrent = Distance(clipPositions[current], plane);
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
    for (std::int32_t k = 0; k < clipVertexCount; ++k) active |= Outcode(clipPositions[k]);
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
        outcodes[k] = Outcode(clipPositions[k]);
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
            const std::int64_t dA = Distance(clipPositions[a], plane);
            const std::int64_t dB = Distance(clipPositions[b], plane);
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
    for (std::int32_t k = 0; k < clipVertexCount; ++k) active |= Outcode(clipPositions[k]);
    if (active == 0) return;
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        if (Outcode(clipPositions[indices[i]]) != 0) indices[i] = -1;
    }
}
