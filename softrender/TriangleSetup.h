// The set-up and the row walk that both paths of the triangle drawer share,
// over the fields F (AffineFields or PerspectiveFields) that a shader carries.
#pragma once

#include <cstdint>

#include "softrender/ClipVertex.h"
#include "softrender/FloorDivMod.h"
#include "softrender/Rasterizer.h"
#include "softrender/TriangleEdge.h"

namespace swr::triangle {

// The doubled area a (at least 16, in 1/256 square pixels) and 2^62 / a. A
// gradient is -16 cross / a rounded toward minus infinity; the reciprocal's
// 62 bits bring the product within one step of it, and one comparison of
// the remainder makes it exact, so that a screen-sized triangle's values meet
// at its far corners.
struct InverseArea {
    std::int32_t area;
    std::int64_t reciprocal;
};

inline InverseArea InverseOf(std::int32_t area) { return {area, (std::int64_t{1} << 62) / area}; }

// The gradient cut to 32 bits, which wraps for values near their limits.
inline std::int32_t GradientOf(std::int64_t cross, const InverseArea& inverse) {
    const std::int64_t numerator = -16 * cross;
    auto quotient = static_cast<std::int64_t>((static_cast<__int128>(numerator) * inverse.reciprocal) >> 62);
    const std::int64_t remainder = numerator - quotient * inverse.area;
    if (remainder < 0) {
        --quotient;
    } else if (remainder >= inverse.area) {
        ++quotient;
    }
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(quotient));
}

// Change per pixel and per row of every carried value, with the values at
// the vertices in call order.
template <class F>
void ComputeGradients(const ClipVertex* const v[3], const typename F::Record values[3],
                      const InverseArea& inverseArea, GradientsOf<typename F::Record>& g) {
    const std::int32_t x01 = v[0]->x - v[1]->x, x20 = v[2]->x - v[0]->x;
    const std::int32_t y01 = v[0]->y - v[1]->y, y20 = v[2]->y - v[0]->y;
    for (int k = 0; k < F::kCount; ++k) {
        const std::int32_t f01 = F::At(values[0], k) - F::At(values[1], k);
        const std::int32_t f20 = F::At(values[2], k) - F::At(values[0], k);
        F::At(g.dx, k) = GradientOf(std::int64_t{f20} * y01 - std::int64_t{f01} * y20, inverseArea);
        F::At(g.dy, k) = GradientOf(std::int64_t{f01} * x20 - std::int64_t{f20} * x01, inverseArea);
    }
}

// The edge from upper vertex a (with values aValues) to lower vertex b.
template <class F>
void SetUpEdge(EdgeOf<typename F::Record>& e, const ClipVertex& a, const ClipVertex& b,
               const typename F::Record& aValues, const GradientsOf<typename F::Record>& g) {
    e.y = (a.y + 15) >> 4;
    e.height = ((b.y + 15) >> 4) - e.y;
    if (e.height == 0) return;
    const std::int32_t dX = b.x - a.x;
    const std::int32_t dY = b.y - a.y;
    const QuotientRemainder start = FloorDivMod(dX * 16 * e.y - dX * a.y + dY * a.x - 1 + 16 * dY, 16 * dY);
    const QuotientRemainder step = FloorDivMod(16 * dX, 16 * dY);
    e.x = start.quotient;
    e.errorTerm = start.remainder;
    e.xStep = step.quotient;
    e.numerator = step.remainder;
    e.denominator = 16 * dY;
    e.gradients = &g;
    // The prestep products are 64-bit: large gradients times a long way to
    // the first column would wrap in 32 bits.
    const std::int64_t prex = 16 * e.x - a.x;
    const std::int64_t prey = 16 * e.y - a.y;
    for (int k = 0; k < F::kCount; ++k) {
        const std::int32_t dx = F::At(g.dx, k), dy = F::At(g.dy, k);
        F::At(e.values, k) = F::At(aValues, k) + static_cast<std::int32_t>((dx * prex) >> 4) +
                             static_cast<std::int32_t>((dy * prey) >> 4);
        F::At(e.step, k) = dx * e.xStep + dy;
    }
}

template <class Values>
bool AdvanceX(EdgeOf<Values>& e) {
    ++e.y;
    --e.height;
    e.x += e.xStep;
    e.errorTerm += e.numerator;
    if (e.errorTerm < e.denominator) return false;
    ++e.x;
    e.errorTerm -= e.denominator;
    return true;
}

template <class F>
void AdvanceLeft(EdgeOf<typename F::Record>& e) {
    const bool carried = AdvanceX(e);
#pragma GCC unroll 9
    for (int k = 0; k < F::kCount; ++k) {
        F::At(e.values, k) += F::At(e.step, k);
        if (carried) F::At(e.values, k) += F::At(e.gradients->dx, k);
    }
}

// Walks the upper part, then the lower part, calling row(left, right) for
// every row that the row-skip test and the clip rectangle's rows let
// through; hidden rows are walked all the same.
template <class F, class Row>
void WalkRows(const RasterizerTemplateShaderBase& r, EdgeOf<typename F::Record>& upper,
              EdgeOf<typename F::Record>& longEdge, EdgeOf<typename F::Record>& lower, bool middleIsLeft,
              const Row& row) {
    auto walk = [&](EdgeOf<typename F::Record>& left, EdgeOf<typename F::Record>& right, std::int32_t rows) {
        for (; rows > 0; --rows) {
            const std::int32_t y = left.y;
            if (((y + r.rowOffset) & r.rowMask) == 0 && y >= r.clipMinY && y < r.clipMaxY) row(left, right);
            AdvanceLeft<F>(left);
            AdvanceX(right);
        }
    };
    if (middleIsLeft) {
        walk(upper, longEdge, upper.height);
        walk(lower, longEdge, lower.height);
    } else {
        walk(longEdge, upper, upper.height);
        walk(longEdge, lower, lower.height);
    }
}

}  // namespace swr::triangle
