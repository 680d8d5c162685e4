// One row of a perspective triangle for span shader S: clipped to the
// columns, cut into runs of 24 pixels and a shorter last run, the varyings
// divided by the interpolated 1/w at both ends of every run.
#pragma once

#include <algorithm>
#include <cstdint>

#include "softrender/FixedMath.h"
#include "softrender/Rasterizer.h"

namespace swr::subdivided {

// The values drawn at the column that overW has been advanced to, the depth
// held to the triangle's own (g).
template <int D, int N>
SpanValues Resolve(const PerspectiveValues& overW, const PerspectiveGradients& g) {
    SpanValues out{};
    if constexpr (D != 0) out.z = std::clamp(overW.z, g.zLow, g.zHigh);
    if constexpr (N > 0) {
        const Fixed16 w = FixedReciprocalOfW(overW.invW);
        for (int k = 0; k < N; ++k) out.v[k] = FixedMul(overW.v[k], w);
    }
    return out;
}

template <int D, int N>
void Advance(PerspectiveValues& overW, const PerspectiveValues& dx, std::int32_t columns) {
    using F = PerspectiveFields<D, N>;
    for (int k = 0; k < F::kCount; ++k) F::At(overW, k) += columns * F::At(dx, k);
}

}  // namespace swr::subdivided

namespace swr {

template <class S>
void RasterizerSubdivAffine::DrawSubdividedSpan(const PerspectiveEdge& left, const PerspectiveEdge& right,
                                                int clipMinX, int clipMaxX) {
    constexpr int D = S::kDepth;
    constexpr int N = S::kVaryingCount;
    constexpr int kRun = 24;
    const std::int32_t endColumn = std::min(right.x, clipMaxX);
    if (endColumn - left.x <= 0) return;
    const PerspectiveValues& dx = left.gradients->dx;
    std::int32_t column = left.x;
    PerspectiveValues overW = left.values;
    if (column < clipMinX) {
        subdivided::Advance<D, N>(overW, dx, clipMinX - column);
        column = clipMinX;
    }
    std::int32_t remaining = endColumn - column;
    SpanValues runStart = subdivided::Resolve<D, N>(overW, *left.gradients);
    SpanValues runStep{};
    while (remaining > kRun - 1) {
        subdivided::Advance<D, N>(overW, dx, kRun);
        const SpanValues runEnd = subdivided::Resolve<D, N>(overW, *left.gradients);
        if constexpr (D != 0) runStep.z = (runEnd.z - runStart.z) / kRun;
        for (int k = 0; k < N; ++k) runStep.v[k] = (runEnd.v[k] - runStart.v[k]) / kRun;
        S::DrawSpan(column, left.y, runStart, &runStep, kRun);
        runStart = runEnd;
        column += kRun;
        remaining -= kRun;
    }
    if (remaining <= 0) return;
    const Fixed16 reciprocal = 0x40000000 / (remaining << 14);
    subdivided::Advance<D, N>(overW, dx, remaining);
    const SpanValues runEnd = subdivided::Resolve<D, N>(overW, *left.gradients);
    if constexpr (D != 0) runStep.z = FixedMul(runEnd.z - runStart.z, reciprocal);
    for (int k = 0; k < N; ++k) runStep.v[k] = FixedMul(runEnd.v[k] - runStart.v[k], reciprocal);
    S::DrawSpan(column, left.y, runStart, &runStep, remaining);
}

}  // namespace swr
