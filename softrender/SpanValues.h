// The interpolated values of the span shaders and of the drawers that feed
// them. A shader reads z only when it tests depth and only its first
// 2T + 3C + L varying slots (u, v, r, g, b, light).
#pragma once

#include <cstdint>

struct SpanValues {
    std::int32_t z;  // Fixed16 depth; the depth buffer holds z >> 16
    std::int32_t v[8];
};

// The perspective form: 1/w in front, every varying slot multiplied by 1/w;
// z stays linear in screen space.
struct PerspectiveValues {
    std::int32_t invW;
    std::int32_t z;
    std::int32_t v[8];
};

// The words of a value record that a drawer for depth flag D and n varying
// slots carries, numbered 0 to kCount - 1 in record order.
template <int D, int N>
struct AffineFields {
    using Record = SpanValues;
    static constexpr int kCount = D + N;
    static std::int32_t& At(SpanValues& r, int k) { return D != 0 && k == 0 ? r.z : r.v[k - D]; }
    static std::int32_t At(const SpanValues& r, int k) { return D != 0 && k == 0 ? r.z : r.v[k - D]; }
};

template <int D, int N>
struct PerspectiveFields {
    using Record = PerspectiveValues;
    static constexpr int kInvW = N > 0 ? 1 : 0;
    static constexpr int kCount = kInvW + D + N;
    static std::int32_t& At(PerspectiveValues& r, int k) {
        if (kInvW != 0 && k == 0) return r.invW;
        return D != 0 && k == kInvW ? r.z : r.v[k - kInvW - D];
    }
    static std::int32_t At(const PerspectiveValues& r, int k) {
        return At(const_cast<PerspectiveValues&>(r), k);
    }
};
