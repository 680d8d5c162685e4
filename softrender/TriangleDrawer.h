// The triangle drawer of span shader S: rejection, area test, sort and path
// choice, then affine rows through S::DrawSpan or, for large triangles while
// subdividing, perspective rows through DrawSubdividedSpan.
#pragma once

#include <algorithm>
#include <cstdint>

#include "softrender/FixedMath.h"
#include "softrender/SubdividedSpan.h"
#include "softrender/TriangleSetup.h"

namespace swr::triangle {

// The three vertices sorted by y into top, middle and bottom (indices in call
// order); middleIsLeft when that order is a rotation of the call order.
struct Sorted {
    int top, middle, bottom;
    bool middleIsLeft;
};

// Equal heights keep the flag right without a test of their own. With y of 0, 0 and 16 the first
// comparison fails and the result is {1, 0, 2, false}: the upper edge from vertex 1 to vertex 0
// has no rows, and the long edge from 1 to 2 is the left one, which the positive area demands.
inline Sorted SortByY(std::int32_t y0, std::int32_t y1, std::int32_t y2) {
    if (y0 < y1) {
        if (y2 <= y0) return {2, 0, 1, true};
        return y1 < y2 ? Sorted{0, 1, 2, true} : Sorted{0, 2, 1, false};
    }
    if (y2 <= y1) return {2, 1, 0, false};
    return y0 < y2 ? Sorted{1, 0, 2, false} : Sorted{1, 2, 0, true};
}

template <class F, class Row>
void Fill(const RasterizerTemplateShaderBase& r, const ClipVertex* const v[3],
          const typename F::Record values[3], const InverseArea& inverseArea, const Sorted& o,
          const Row& row) {
    // The edges keep a pointer to g, so it must live until WalkRows returns, and the row callback
    // must not store it.
    GradientsOf<typename F::Record> g{};
    if constexpr (F::kCount > 0) ComputeGradients<F>(v, values, inverseArea, g);
    g.zLow = std::min({values[0].z, values[1].z, values[2].z});
    g.zHigh = std::max({values[0].z, values[1].z, values[2].z});
    // SetUpEdge leaves an edge without rows mostly unset. That is harmless, since WalkRows walks
    // the upper and the lower edge for their own heights, which add up to the long edge's height.
    EdgeOf<typename F::Record> upper, longEdge, lower;
    SetUpEdge<F>(upper, *v[o.top], *v[o.middle], values[o.top], g);
    SetUpEdge<F>(longEdge, *v[o.top], *v[o.bottom], values[o.top], g);
    SetUpEdge<F>(lower, *v[o.middle], *v[o.bottom], values[o.middle], g);
    WalkRows<F>(r, upper, longEdge, lower, o.middleIsLeft,
                [&](const auto& left, const auto& right) { row(left, right, g); });
}

// Holds a row's depths to the triangle's own: the first and the last pixel
// are clamped and the step between them recomputed, when either lies outside.
inline void HoldDepth(SpanValues& start, SpanValues& step, std::int32_t count, std::int32_t low,
                      std::int32_t high) {
    // The last pixel's depth is formed in 64 bits, because a steep step times a long row can leave
    // the 32-bit range before it is clamped.
    const std::int64_t last = std::int64_t{start.z} + std::int64_t{step.z} * (count - 1);
    if (start.z >= low && start.z <= high && last >= low && last <= high) return;
    start.z = std::clamp(start.z, low, high);
    const auto end = static_cast<std::int32_t>(std::clamp<std::int64_t>(last, low, high));
    // Division cuts toward zero, so the steps cannot carry the row past end. With bounds 0 and
    // 100, start -20, step 30 and count 5, last is 100, start becomes 0 and step 100 / 4 = 25. A
    // single pixel needs no step and would divide by zero.
    step.z = count > 1 ? (end - start.z) / (count - 1) : 0;
}

}  // namespace swr::triangle

namespace swr {

template <class S>
void RasterizerSubdivAffine::DrawTriangleTemplate(const ClipVertex& a, const ClipVertex& b,
                                                  const ClipVertex& c) {
    constexpr int D = S::kDepth;
    constexpr int N = S::kVaryingCount;
    const std::int32_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const std::int32_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Vertex coordinates are in sixteenths of a pixel, the clip rectangle in whole pixels with its
    // maxima exclusive.
    if ((minX >> 4) >= clipMaxX || (minY >> 4) >= clipMaxY || (maxX >> 4) < clipMinX ||
        (maxY >> 4) < clipMinY)
        return;

    // Twice the signed area, positive for one winding only, so the other winding and slivers end
    // here. Vertices (16, 0), (0, 0) and (0, 16) give 256, half a square pixel doubled. The floor
    // of 16 also keeps InverseOf from dividing by zero.
    const std::int32_t area = (c.y - a.y) * (a.x - b.x) - (a.y - b.y) * (c.x - a.x);
    if (area <= 15) return;
    const triangle::InverseArea inverseArea = D + N > 0 ? triangle::InverseOf(area) : triangle::InverseArea{};
    const triangle::Sorted order = triangle::SortByY(a.y, b.y, c.y);
    const ClipVertex* const v[3] = {&a, &b, &c};

    const bool perspective = subdivide && ((maxX >> 4) - (minX >> 4) > maxAffineWidth ||
                                           (maxY >> 4) - (minY >> 4) > maxAffineHeight);
    if (perspective) {
        using F = PerspectiveFields<D, N>;
        PerspectiveValues values[3];
        for (int i = 0; i < 3; ++i) {
            // Only varyings are divided by w; depth is stepped as it is, so a shader without
            // varyings needs no reciprocal. The depth is copied even if unused, as Fill reads it
            // for its bounds.
            const std::int32_t invW = N > 0 ? FixedReciprocalOfW(v[i]->w) : 0;
            values[i].invW = invW;
            values[i].z = v[i]->z;
            for (int k = 0; k < N; ++k) values[i].v[k] = FixedMul(v[i]->v[k], invW);
        }
        triangle::Fill<F>(
            *this, v, values, inverseArea, order,
            [&](const PerspectiveEdge& left, const PerspectiveEdge& right, const PerspectiveGradients&) {
                DrawSubdividedSpan<S>(left, right, clipMinX, clipMaxX);
            });
        return;
    }

    using F = AffineFields<D, N>;
    SpanValues values[3];
    for (int i = 0; i < 3; ++i) {
        values[i].z = v[i]->z;
        for (int k = 0; k < N; ++k) values[i].v[k] = v[i]->v[k];
    }
    triangle::Fill<F>(*this, v, values, inverseArea, order,
                      [&](const TriangleEdge& left, const TriangleEdge& right, const TriangleGradients& g) {
                          const std::int32_t xEnd = std::min(right.x, clipMaxX);
                          if (xEnd - left.x <= 0) return;
                          // A row cut at the left clip edge to nothing makes no call.
                          const std::int32_t xStart = std::max(left.x, clipMinX);
                          const std::int32_t count = xEnd - xStart;
                          if (count <= 0) return;
                          SpanValues start{};
#pragma GCC unroll 9
                          // The edge's values belong to column left.x, so a clipped row is moved
                          // on by the columns it skips: with left.x at -3 and clipMinX at 0, by
                          // three times dx.
                          for (int k = 0; k < F::kCount; ++k)
                              F::At(start, k) = F::At(left.values, k) + (xStart - left.x) * F::At(g.dx, k);
                          // A copy, because HoldDepth may change the step for this row while g
                          // serves all rows of the triangle.
                          SpanValues step = g.dx;
                          // Must follow the move to xStart, since the depths held are those of the
                          // first and last pixel really drawn.
                          if constexpr (D != 0) triangle::HoldDepth(start, step, count, g.zLow, g.zHigh);
                          S::DrawSpan(xStart, left.y, start, &step, count);
                      });
}

}  // namespace swr
