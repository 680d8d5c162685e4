// A rasterizer that keeps every primitive it is handed, as copies.
#pragma once

#include <vector>

#include "softrender/Rasterizer.h"

struct RecordedPrimitive {
    int kind;  // 3 triangle, 2 line, 1 point
    std::vector<ClipVertex> vertices;
};

class RecordingRasterizer : public swr::IRasterizer {
public:
    std::vector<RecordedPrimitive> drawn;

    void SetClipRect(int, int, int, int) override {}
    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) override {
        drawn.push_back({3, {a, b, c}});
    }
    void DrawLine(const ClipVertex& a, const ClipVertex& b) override { drawn.push_back({2, {a, b}}); }
    void DrawPoint(const ClipVertex& p) override { drawn.push_back({1, {p}}); }
};
