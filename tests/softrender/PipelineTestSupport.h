// Helpers for feeding clip-space vertices straight into a geometry stage that
// draws into a recording rasterizer.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "RecordingRasterizer.h"
#include "softrender/GeometryStage.h"
#include "softrender/VertexStage.h"

inline std::int32_t Fx(double value) { return static_cast<std::int32_t>(std::lround(value * 65536.0)); }

// A clip-space vertex from values in units; varyings 0..2 numbered after it.
inline ClipVertex Clip(double x, double y, double z, double w = 1.0) {
    ClipVertex v{};
    v.x = Fx(x);
    v.y = Fx(y);
    v.z = Fx(z);
    v.w = Fx(w);
    return v;
}

// The clip-space position that a test's ClipVertex stands for.
inline ClipPosition AsPosition(const ClipVertex& v) { return {v.x, v.y, v.z, v.w}; }

// A vertex shader of the test's own: the stream holds ClipVertex records,
// copied unchanged and standing for their positions, with three varying slots.
struct PassThroughShader {
    static std::int32_t VaryingCount() { return 3; }
    static void Shade(const void* const* attributes, ClipVertex& out, ClipPosition& position) {
        out = *static_cast<const ClipVertex*>(attributes[0]);
        position = AsPosition(out);
    }
};

struct StageFixture {
    RecordingRasterizer recorder;
    std::unique_ptr<GeometryStage> stage = std::make_unique<GeometryStage>(&recorder);
    std::vector<ClipVertex> vertices;

    // Binds the vertices as stream 0 with a 320 x 240 viewport, no culling.
    explicit StageFixture(std::vector<ClipVertex> input) : vertices(std::move(input)) {
        stage->SetAttributeStream(0, sizeof(ClipVertex), vertices.data());
        stage->SetVertexShader<PassThroughShader>();
        stage->varyingCountFunction = &PassThroughShader::VaryingCount;
        stage->SetViewport(0, 0, 320, 240);
        stage->SetCullMode(0);
    }

    // Puts vertices straight into the pool and the indices into the batch.
    void Fill(GeometryStage::Mode mode, const std::vector<int>& batch) {
        stage->mode = mode;
        for (const ClipVertex& v : vertices) {
            ClipVertex& entry = *stage->AllocClipVertex();
            entry = v;
            stage->PositionOf(entry) = AsPosition(v);
        }
        for (int i : batch) stage->indices[stage->indexCount++] = i;
    }

    std::vector<int> Batch() const { return {stage->indices, stage->indices + stage->indexCount}; }
};
