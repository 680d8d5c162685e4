// The per-triangle records of the triangle drawer: the gradients of the
// carried values and the edge steppers, in the affine form (SpanValues) and
// the perspective form (PerspectiveValues).
#pragma once

#include <cstdint>

#include "softrender/SpanValues.h"

template <class Values>
struct GradientsOf {
    Values dx;  // per pixel to the right
    Values dy;  // per row downwards
    // The least and the greatest depth of the corners. Every point of the
    // triangle lies between them; the rounded gradients of a sliver can
    // carry a row's depths far outside.
    std::int32_t zLow;
    std::int32_t zHigh;
};

// Walks one edge row by row. For a left edge x is the first column covered,
// for a right edge the first column not covered; x stays the ceiling of the
// edge's exact crossing without any division per row.
template <class Values>
struct EdgeOf {
    std::int32_t x;
    std::int32_t xStep;        // floor(16 dX / 16 dY)
    std::int32_t numerator;    // (16 dX) mod (16 dY)
    std::int32_t denominator;  // 16 dY
    std::int32_t errorTerm;    // 0 <= errorTerm < denominator
    std::int32_t y;
    std::int32_t height;  // rows still to walk
    Values values;        // at pixel (x, y); kept on left edges only
    Values step;          // per row when the error term does not carry
    const GradientsOf<Values>* gradients;
};

using TriangleGradients = GradientsOf<SpanValues>;
using TriangleEdge = EdgeOf<SpanValues>;
using PerspectiveGradients = GradientsOf<PerspectiveValues>;
using PerspectiveEdge = EdgeOf<PerspectiveValues>;
