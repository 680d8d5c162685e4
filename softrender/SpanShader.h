// The span shader types: one per combination of the five 0/1 flags blend,
// texture, vertex colour, light and depth test.
#pragma once

#include <cstdint>

template <int B, int T, int C, int L, int D>
struct SpanShader {
    static constexpr int kBlend = B;
    static constexpr int kTexture = T;
    static constexpr int kColour = C;
    static constexpr int kLight = L;
    static constexpr int kDepth = D;
    // Varying slots: u, v for the texture, r, g, b for the colour, light.
    static constexpr std::int32_t kVaryingCount = 2 * T + 3 * C + L;
};

// Calls X(B, T, C, L, D) once for each of the 32 span shaders.
// clang-format off
#define QVX_FOR_EACH_SPAN_SHADER(X) \
    X(0, 0, 0, 0, 0) X(0, 0, 0, 0, 1) X(0, 0, 0, 1, 0) X(0, 0, 0, 1, 1) \
    X(0, 0, 1, 0, 0) X(0, 0, 1, 0, 1) X(0, 0, 1, 1, 0) X(0, 0, 1, 1, 1) \
    X(0, 1, 0, 0, 0) X(0, 1, 0, 0, 1) X(0, 1, 0, 1, 0) X(0, 1, 0, 1, 1) \
    X(0, 1, 1, 0, 0) X(0, 1, 1, 0, 1) X(0, 1, 1, 1, 0) X(0, 1, 1, 1, 1) \
    X(1, 0, 0, 0, 0) X(1, 0, 0, 0, 1) X(1, 0, 0, 1, 0) X(1, 0, 0, 1, 1) \
    X(1, 0, 1, 0, 0) X(1, 0, 1, 0, 1) X(1, 0, 1, 1, 0) X(1, 0, 1, 1, 1) \
    X(1, 1, 0, 0, 0) X(1, 1, 0, 0, 1) X(1, 1, 0, 1, 0) X(1, 1, 0, 1, 1) \
    X(1, 1, 1, 0, 0) X(1, 1, 1, 0, 1) X(1, 1, 1, 1, 0) X(1, 1, 1, 1, 1)
// clang-format on
