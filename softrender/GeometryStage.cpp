// Batching, projection, culling and the hand-over to the rasterizer.
#include "softrender/GeometryStage.h"

#include <algorithm>
#include <cstdint>

#include "softrender/FixedMath.h"

namespace {

// value / w in Fixed16, divided in 64 bits: the Fixed16 reciprocal 2^32 / w
// keeps only a few bits once w passes a few hundred units, which moves far
// vertices by pixels and puts far depths out of order. 0 <= w <= 3 takes the
// reciprocal -1 in place of a division by zero. The vertices projected lie
// inside the view volume, so |value| <= w and the quotient fits.
std::int32_t OverW(std::int64_t value, std::int64_t w) {
    if ((w >> 2) == 0)
        return static_cast<std::int32_t>((value * FixedReciprocalOfW(static_cast<Fixed16>(w))) >> 16);
    return static_cast<std::int32_t>((value << 16) / w);
}

}  // namespace

void GeometryStage::SetViewport(int x, int y, int width, int height) {
    viewportCentreX = static_cast<std::int32_t>(static_cast<std::uint32_t>(x + width / 2) << 16);
    viewportCentreY = static_cast<std::int32_t>(static_cast<std::uint32_t>(y + height / 2) << 16);
    viewportHalfWidth = width / 2;
    viewportHalfHeight = height / 2;
}

void GeometryStage::SetDepthRange(int nearDepth, int farDepth) {
    depthCentre = (nearDepth + farDepth) / 2;
    depthHalfRange = (farDepth - nearDepth) / 2;
}

void GeometryStage::Draw(Mode drawMode, int count, const int* vertexIndices) {
    mode = drawMode;
    if (processVertices != nullptr) (this->*processVertices)(count, vertexIndices);
}

void GeometryStage::DrawTriangles(int count, const int* vertexIndices) {
    Draw(kTriangles, count, vertexIndices);
}

void GeometryStage::DrawLines(int count, const int* vertexIndices) { Draw(kLines, count, vertexIndices); }

void GeometryStage::DrawPoints(int count, const int* vertexIndices) { Draw(kPoints, count, vertexIndices); }

int GeometryStage::AddIndex(int clipVertex) {
    indices[indexCount++] = clipVertex;
    switch (mode) {
        case kTriangles:
            if (indexCount < kTriangleBatch) return 0;
            FlushTriangles();
            return 1;
        case kLines:
            if (indexCount < kLineBatch) return 0;
            FlushLines();
            return 1;
        case kPoints:
            if (indexCount < kPointBatch) return 0;
            FlushPoints();
            return 1;
        default:
            return 0;
    }
}

void GeometryStage::Flush() {
    switch (mode) {
        case kTriangles:
            FlushTriangles();
            break;
        case kLines:
            FlushLines();
            break;
        case kPoints:
            FlushPoints();
            break;
        default:
            break;
    }
}

void GeometryStage::ProjectVertices() {
    bool projected[kPoolSize];
    for (std::int32_t k = 0; k < clipVertexCount; ++k) projected[k] = false;
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        const std::int32_t k = indices[i];
        if (k == -1 || projected[k]) continue;
        projected[k] = true;
        ClipVertex& v = clipVertices[k];
        const ClipPosition& p = clipPositions[k];
        const std::int32_t nx = OverW(p.x, p.w);
        const std::int32_t ny = OverW(p.y, p.w);
        const std::int32_t nz = OverW(p.z, p.w);
        v.x = (nx * viewportHalfWidth + viewportCentreX) >> 12;
        v.y = (viewportCentreY - ny * viewportHalfHeight) >> 12;
        v.z = depthCentre + static_cast<std::int32_t>((std::int64_t{nz} * depthHalfRange) >> 16);
        // A w past the Fixed16 range (behind a far plane set past it) is held
        // at the largest Fixed16 value for the drawers' 1 / w.
        v.w = static_cast<std::int32_t>(std::min<std::int64_t>(p.w, INT32_MAX));
    }
}

void GeometryStage::FlushTriangles() {
    ClipTriangles();
    ProjectVertices();
    for (std::uint32_t i = 0; i + 3 <= indexCount; i += 3) {
        if (indices[i] == -1) continue;
        const ClipVertex& a = clipVertices[indices[i]];
        const ClipVertex& b = clipVertices[indices[i + 1]];
        const ClipVertex& c = clipVertices[indices[i + 2]];
        // Positive when the vertices run counter-clockwise on the screen.
        const std::int32_t area = (c.y - b.y) * (a.x - b.x) - (a.y - b.y) * (c.x - b.x);
        if (area > 0) {
            if (cullMode != 1) rasterizer->DrawTriangle(a, b, c);
        } else if (cullMode != 2) {
            rasterizer->DrawTriangle(c, b, a);
        }
    }
    clipVertexCount = 0;
    indexCount = 0;
}

void GeometryStage::FlushLines() {
    ClipLines();
    ProjectVertices();
    for (std::uint32_t i = 0; i + 2 <= indexCount; i += 2) {
        if (indices[i] != -1) rasterizer->DrawLine(clipVertices[indices[i]], clipVertices[indices[i + 1]]);
    }
    clipVertexCount = 0;
    indexCount = 0;
}

void GeometryStage::FlushPoints() {
    ClipPoints();
    ProjectVertices();
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        if (indices[i] != -1) rasterizer->DrawPoint(clipVertices[indices[i]]);
    }
    clipVertexCount = 0;
    indexCount = 0;
}
