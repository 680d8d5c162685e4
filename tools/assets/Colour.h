// Straight (not premultiplied) RGBA colour in 0..1 and the helpers the painters share.
#pragma once

#include <algorithm>
#include <cstdint>

namespace assets {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB, opaque.
constexpr Rgba Hex(std::uint32_t rgb) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, 1.0f};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Multiplies the colour (not the alpha) by k.
inline Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Picks along a ramp of evenly spaced stops; t is held within 0..1.
template <std::size_t N>
Rgba Ramp(const Rgba (&stops)[N], float t) {
    t = Clamp01(t) * float(N - 1);
    std::size_t i = std::min<std::size_t>(std::size_t(t), N - 2);
    return Mix(stops[i], stops[i + 1], t - float(i));
}

}  // namespace assets
