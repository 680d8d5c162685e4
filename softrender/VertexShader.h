// The eight vertex shaders: the combined matrix applied to a SoftGlVertex,
// then the varyings of the type (u, v for T, r, g, b for C, light for L)
// packed from slot 0.
#pragma once

#include <cstdint>

#include "softrender/ClipVertex.h"
#include "softrender/SoftGlState.h"

template <int T, int C, int L>
struct VertexShader {
    static std::int32_t VaryingCount() { return 2 * T + 3 * C + L; }

    // attributes holds the vertex's addresses in streams 0, 1 and 2; only the
    // first is read. The clip-space position goes to position, the varyings
    // to out; slots from the varying count on are left as they were.
    static void Shade(const void* const* attributes, ClipVertex& out, ClipPosition& position) {
        const SoftGlVertex& in = *static_cast<const SoftGlVertex*>(attributes[0]);
        const Fixed16* m = SoftGlState.combined;
        const Fixed16 p[4] = {in.x, in.y, in.z, kFixedOne};
        std::int64_t* coordinate[4] = {&position.x, &position.y, &position.z, &position.w};
        for (int r = 0; r < 4; ++r) {
            std::int64_t sum = 0;
            for (int c = 0; c < 4; ++c) sum += std::int64_t{m[4 * r + c]} * p[c];
            *coordinate[r] = sum >> 16;  // not cut to 32 bits
        }
        int slot = 0;
        if constexpr (T != 0) {
            out.v[slot++] = in.u;
            out.v[slot++] = in.v;
        }
        if constexpr (C != 0) {
            out.v[slot++] = in.r;
            out.v[slot++] = in.g;
            out.v[slot++] = in.b;
        }
        if constexpr (L != 0) out.v[slot] = Light(in);
    }

    // 31 * (0.5 + 0.5 * (normal . lightDirection)), not clamped.
    static std::int32_t Light(const SoftGlVertex& in) {
        const Fixed16* d = SoftGlState.lightDirection;
        const Fixed16 dot = FixedFromSum(std::int64_t{in.nx} * d[0] + std::int64_t{in.ny} * d[1] +
                                         std::int64_t{in.nz} * d[2]);
        const Fixed16 half = FixedMul(0x8000, dot);
        return (0x8000 + half) * 31;
    }
};
