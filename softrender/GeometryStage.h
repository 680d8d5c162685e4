// The geometry stage: attribute streams for the vertex stage, a fixed pool of
// shaded clip-space vertices and a batch of their indices, which a flush
// clips at the view volume, projects to 28.4 screen coordinates, culls and
// hands to the rasterizer.
#pragma once

#include <cstdint>

#include "softrender/ClipVertex.h"
#include "softrender/Rasterizer.h"

class GeometryStage {
public:
    struct AttributeStream {
        std::int32_t stride;
        const void* base;
    };
    using ProcessVerticesFunc = void (GeometryStage::*)(int count, const int* indices);
    using VaryingCountFunc = std::int32_t (*)();

    enum Mode : std::int32_t { kTriangles = 0, kLines = 1, kPoints = 2 };

    // Indices a batch takes before it is flushed, per mode.
    static constexpr std::uint32_t kTriangleBatch = 96;
    static constexpr std::uint32_t kLineBatch = 64;
    static constexpr std::uint32_t kPointBatch = 32;
    // A clipped triangle keeps at most this many polygon vertices.
    static constexpr int kMaxClipPolygon = 16;
    // A full triangle batch plus the fans of its triangles clipped to the
    // largest polygon.
    static constexpr int kBatchSize = kTriangleBatch + kTriangleBatch / 3 * 3 * (kMaxClipPolygon - 3);
    // A full triangle batch plus 12 new vertices per triangle: six planes,
    // two crossings each. The triangle clipper drops what would not fit.
    static constexpr int kPoolSize = kTriangleBatch + kTriangleBatch / 3 * 12;

    AttributeStream streams[8] = {};
    ProcessVerticesFunc processVertices = nullptr;
    std::int32_t mode = kTriangles;
    ClipVertex clipVertices[kPoolSize];
    // The clip-space position of each pool entry, which the vertex stage and
    // the clipper write and the projection maps into the entry.
    ClipPosition clipPositions[kPoolSize];
    std::int32_t clipVertexCount = 0;
    // -1 marks an entry that clipping removed.
    std::int32_t indices[kBatchSize];
    std::uint32_t indexCount = 0;
    std::int32_t viewportCentreX = 0;  // Fixed16 pixels
    std::int32_t viewportCentreY = 0;
    std::int32_t viewportHalfWidth = 0;  // whole pixels
    std::int32_t viewportHalfHeight = 0;
    std::int32_t depthHalfRange = 0x1FFFFFFF;
    std::int32_t depthCentre = 0x1FFFFFFF;
    // 0 none, 1 drop positive signed area, 2 drop zero or negative.
    std::int32_t cullMode = 2;
    VaryingCountFunc varyingCountFunction = nullptr;
    swr::IRasterizer* rasterizer;

    explicit GeometryStage(swr::IRasterizer* target) : rasterizer(target) {}
    GeometryStage(const GeometryStage&) = delete;
    GeometryStage& operator=(const GeometryStage&) = delete;

    void SetViewport(int x, int y, int width, int height);
    void SetDepthRange(int nearDepth, int farDepth);
    void SetCullMode(int cull) { cullMode = cull; }
    void SetAttributeStream(int n, int stride, const void* base) { streams[n] = {stride, base}; }

    void DrawTriangles(int count, const int* vertexIndices);
    void DrawLines(int count, const int* vertexIndices);
    void DrawPoints(int count, const int* vertexIndices);

    void BeginProcessing() {}
    ClipVertex* AllocClipVertex() { return &clipVertices[clipVertexCount++]; }
    ClipPosition& PositionOf(const ClipVertex& entry) { return clipPositions[&entry - clipVertices]; }
    // Returns 1 when the batch reached its mode's threshold and was flushed.
    int AddIndex(int clipVertex);
    void Flush();
    void FlushTriangles();
    void FlushLines();
    void FlushPoints();
    void ProjectVertices();

    // Clipping at the view volume -w <= x, y, z <= w (GeometryClipping.cpp).
    void ClipTriangles();
    void ClipLines();
    void ClipPoints();
    // Appends the pool entry from + (to - from) * t, t in 8.24.
    void InterpolateClipVertex(int t, int from, int to);

    // The vertex stage (VertexStage.h), one instance per vertex shader.
    template <class Shader>
    void ProcessVertices(int count, const int* vertexIndices);
    template <class Shader>
    void SetVertexShader() {
        processVertices = &GeometryStage::ProcessVertices<Shader>;
    }

private:
    void Draw(Mode drawMode, int count, const int* vertexIndices);
    // Clips one polygon against one plane into out; false when it vanished
    // or would not fit.
    bool ClipPolygon(int plane, const std::int32_t* in, int n, std::int32_t* out, int& outCount);
};
