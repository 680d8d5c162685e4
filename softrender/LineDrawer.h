// The line drawer of span shader S: a walk along the major axis in whole
// pixels, the minor coordinate, z and the varyings stepped by an exact
// quotient and remainder, each pixel that survives the clip drawn as a span
// of one.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "softrender/FloorDivMod.h"
#include "softrender/Rasterizer.h"

namespace swr::line {

// Advances a value by d / length per step with no drift: after k steps it
// has moved by floor(k d / length).
struct Stepper {
    std::int32_t quotient;
    std::int32_t remainder;
    std::int32_t error;

    Stepper() = default;
    Stepper(std::int32_t d, std::int32_t length) : error(0) {
        const QuotientRemainder qr = FloorDivMod(d, length);
        quotient = qr.quotient;
        remainder = qr.remainder;
    }
    void Step(std::int32_t& value, std::int32_t length) {
        error += remainder;
        value += quotient;
        if (error >= length) {
            ++value;
            error -= length;
        }
    }
};

}  // namespace swr::line

namespace swr {

template <class S>
void RasterizerTemplateShaderBase::DrawLineTemplate(const ClipVertex& a, const ClipVertex& b) {
    using F = AffineFields<S::kDepth, S::kVaryingCount>;
    std::int32_t x = a.x >> 4, y = a.y >> 4;
    const std::int32_t dx = (b.x >> 4) - x, dy = (b.y >> 4) - y;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = std::abs(dx) > std::abs(dy);
    std::int32_t& major = xMajor ? x : y;
    std::int32_t& minor = xMajor ? y : x;
    const std::int32_t majorDelta = xMajor ? dx : dy;
    const std::int32_t length = std::abs(majorDelta);
    const std::int32_t majorStep = majorDelta > 0 ? 1 : -1;
    const std::int32_t majorEnd = major + majorDelta;

    line::Stepper minorStepper(xMajor ? dy : dx, length);
    SpanValues values{};
    SpanValues from{a.z, {a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], a.v[6], a.v[7]}};
    SpanValues to{b.z, {b.v[0], b.v[1], b.v[2], b.v[3], b.v[4], b.v[5], b.v[6], b.v[7]}};
    line::Stepper steppers[F::kCount > 0 ? F::kCount : 1];
    for (int k = 0; k < F::kCount; ++k) {
        F::At(values, k) = F::At(from, k);
        steppers[k] = line::Stepper(F::At(to, k) - F::At(from, k), length);
    }
    while (major != majorEnd) {
        major += majorStep;
        minorStepper.Step(minor, length);
        for (int k = 0; k < F::kCount; ++k) steppers[k].Step(F::At(values, k), length);
        if (((y + rowOffset) & rowMask) != 0 || x < clipMinX || x >= clipMaxX || y < clipMinY ||
            y >= clipMaxY)
            continue;
        S::DrawSpan(x, y, values, &values, 1);
    }
}

}  // namespace swr
