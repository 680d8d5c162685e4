// A span shader of the tests' own that keeps every call it is given, for
// checking the drawers' rows, start values and steps.
#pragma once

#include <vector>

#include "softrender/ClipVertex.h"
#include "softrender/SpanValues.h"

struct SpanCall {
    int x, y;
    SpanValues start;
    SpanValues step;
    int count;
};

template <int N, int D>
struct RecordingSpan {
    static constexpr int kDepth = D;
    static constexpr int kVaryingCount = N;
    static inline std::vector<SpanCall> calls;
    static void DrawSpan(int x, int y, SpanValues start, const SpanValues* step, int count) {
        calls.push_back({x, y, start, *step, count});
    }
};

// A projected vertex: 28.4 position, depth, w and varying slots.
inline ClipVertex Projected(int x, int y, std::initializer_list<int> slots = {}, int z = 0, int w = 0x10000) {
    ClipVertex v{};
    v.x = x;
    v.y = y;
    v.z = z;
    v.w = w;
    int k = 0;
    for (int s : slots) v.v[k++] = s;
    return v;
}
