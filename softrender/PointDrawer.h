// The point drawer of span shader S: the pixel whose square holds the point,
// drawn as a span of one when it lies in the clip rectangle on a drawn row.
#pragma once

#include <cstdint>

#include "softrender/Rasterizer.h"

namespace swr {

template <class S>
void RasterizerTemplateShaderBase::DrawPointTemplate(const ClipVertex& p) {
    const std::int32_t x = p.x >> 4, y = p.y >> 4;
    if (x < clipMinX || x >= clipMaxX || y < clipMinY || y >= clipMaxY) return;
    if (((y + rowOffset) & rowMask) != 0) return;
    SpanValues start{};
    if constexpr (S::kDepth != 0) start.z = p.z;
    for (int k = 0; k < S::kVaryingCount; ++k) start.v[k] = p.v[k];
    S::DrawSpan(x, y, start, &start, 1);
}

}  // namespace swr
