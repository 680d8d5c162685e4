// The span shader types: one per combination of the five 0/1 flags blend,
// texture, vertex colour, light and depth test. DrawSpan colours a run of
// pixels of one row; which work a pixel gets is fixed by the type.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "softrender/SoftGlState.h"
#include "softrender/SpanValues.h"
#include "softrender/SpanWrite.h"

template <int B, int T, int C, int L, int D>
struct SpanShader {
    static constexpr int kBlend = B;
    static constexpr int kTexture = T;
    static constexpr int kColour = C;
    static constexpr int kLight = L;
    static constexpr int kDepth = D;
    // Varying slots: u, v for the texture, r, g, b for the colour, light.
    static constexpr std::int32_t kVaryingCount = 2 * T + 3 * C + L;

    // Draws pixels x to x + count - 1 of row y, pixel x + i with start + i *
    // step; nothing for a count below 1. Clips nothing: every pixel must lie
    // inside the buffers.
    static void DrawSpan(int x, int y, SpanValues start, const SpanValues* step, int count);

private:
    static constexpr int kU = 0;
    static constexpr int kRed = 2 * T;
    static constexpr int kLightSlot = 2 * T + 3 * C;
    // The depth of the far plane with the constructed depth range.
    static constexpr std::int32_t kDepthFar = 0x3FFF;
    // Above every 16-bit texel: the key while it is off.
    static constexpr std::uint32_t kNoKey = 0x10000;

    // What the pixel loop reads of the state, taken once per span.
    struct Target {
        const std::uint16_t* lastRow;  // texture row textureHeight - 1, where v = 0 reads
        std::uint32_t textureWidth;
        std::uint32_t textureHeight;
        std::uint32_t key;  // kNoKey while the key is off
    };

    // The current pixel in both buffers; the depth pointer only for D.
    struct Pixel {
        std::uint16_t* colour;
        std::int16_t* depth;
    };

    // Where the pixels' vertex colour comes from: the colour slots, stepped
    // along the span and cut to 0..0x10000 at every pixel; the slots when the
    // whole span stays inside that range; a colour that the span holds (its
    // steps are 0), cut once; or such a colour at full intensity.
    struct SlotColour {};
    struct SlotColourInRange {};
    struct HeldColour {
        std::uint32_t channel[3];
    };
    struct FullColour {};
    template <class Colour>
    static constexpr bool kStepsColour =
        std::is_same_v<Colour, SlotColour> || std::is_same_v<Colour, SlotColourInRange>;

    static std::uint32_t Clamped(std::int32_t vertex) {
        return static_cast<std::uint32_t>(std::clamp(vertex, 0, 0x10000));
    }

    // Whether start + i * step, i = 0 to count - 1, stays within 0..0x10000
    // without wrapping: it lies between its two ends.
    static bool StaysInRange(std::int32_t start, std::int32_t step, int count) {
        const std::int64_t last = std::int64_t{start} + std::int64_t{step} * (count - 1);
        return start >= 0 && start <= 0x10000 && last >= 0 && last <= 0x10000;
    }

    // Vertex channel k (red, green, blue) of 0..0x10000 times a channel of
    // 0..255, on 0..255.
    template <class Colour>
    [[gnu::always_inline]] static std::int32_t Channel(const Colour& colour, const SpanValues& at, int k,
                                                       std::uint32_t scale) {
        std::uint32_t vertex = 0x10000;
        if constexpr (std::is_same_v<Colour, SlotColour>) {
            vertex = Clamped(at.v[kRed + k]);
        } else if constexpr (std::is_same_v<Colour, SlotColourInRange>) {
            vertex = static_cast<std::uint32_t>(at.v[kRed + k]);
        } else if constexpr (std::is_same_v<Colour, HeldColour>) {
            vertex = colour.channel[k];
        }
        return static_cast<std::int32_t>((vertex * scale) >> 16);
    }

    // Column (w (u & 0xFFFF)) >> 16 of row h - 1 - ((h (v & 0xFFFF)) >> 16).
    [[gnu::always_inline]] static std::uint32_t Texel(const Target& t, const SpanValues& at) {
        const std::uint32_t c = (t.textureWidth * (static_cast<std::uint32_t>(at.v[kU]) & 0xFFFF)) >> 16;
        const std::uint32_t up =
            (t.textureHeight * (static_cast<std::uint32_t>(at.v[kU + 1]) & 0xFFFF)) >> 16;
        return t.lastRow[static_cast<std::ptrdiff_t>(c) - static_cast<std::ptrdiff_t>(up * t.textureWidth)];
    }

    template <class Colour, class Write>
    [[gnu::always_inline]] static void Shade(const Target& t, const Pixel& p, const SpanValues& at,
                                             const Colour& vertex, Write write) {
        if constexpr (D != 0) {
            // Held to the buffer's range as GL holds fragment depth: corners
            // cut at the near or the far plane can round to just beyond it.
            const std::int32_t zi = std::clamp(at.z >> 16, 0, kDepthFar);
            if (*p.depth < zi) return;
            *p.depth = static_cast<std::int16_t>(zi);
        }
        std::uint32_t texel = 0;
        if constexpr (T != 0) {
            texel = Texel(t, at);
            if (texel == t.key) return;
            if constexpr (C == 0) {
                // Texels are stored as they are, blended type or not.
                *p.colour = static_cast<std::uint16_t>(texel);
                return;
            }
            if constexpr (L == 0 && std::is_same_v<Colour, FullColour>) {
                // Widened, multiplied by 0x10000 and packed again: the texel.
                return write(p.colour, texel);
            }
        }
        std::int32_t red8 = 255, green8 = 255, blue8 = 255;
        if constexpr (T != 0 && C != 0) {
            red8 = Channel(vertex, at, 0, (texel >> 11) << 3);
            green8 = Channel(vertex, at, 1, ((texel >> 5) & 0x3F) << 2);
            blue8 = Channel(vertex, at, 2, (texel & 0x1F) << 3);
        } else if constexpr (C != 0) {
            red8 = Channel(vertex, at, 0, 255);
            green8 = Channel(vertex, at, 1, 255);
            blue8 = Channel(vertex, at, 2, 255);
        }
        std::int32_t red5, green6, blue5;
        if constexpr (L != 0) {
            const auto level = static_cast<std::uint32_t>(std::clamp(at.v[kLightSlot] >> 16, 0, 255));
            red5 = static_cast<std::int32_t>((level * red8) >> 11);
            green6 = static_cast<std::int32_t>((level * green8) >> 10);
            blue5 = static_cast<std::int32_t>((level * blue8) >> 11);
        } else {
            red5 = red8 >> 3;
            green6 = green8 >> 2;
            blue5 = blue8 >> 3;
        }
        write(p.colour, static_cast<std::uint16_t>((red5 << 11) + (green6 << 5) + blue5));
    }

    // DrawSpan's pixel loop for each source of the vertex colour.
    template <class Write>
    static void Run(const Target& t, Pixel p, const SpanValues& at, const SpanValues& d,
                                           int count, Write write);
    template <class Colour, class Write>
    static void Run(const Target& t, Pixel p, SpanValues at, SpanValues d, int count, const Colour& vertex,
                    Write write);

    // The colour slots are stepped only while they are read.
    template <class Colour>
    [[gnu::always_inline]] static void Advance(Pixel& p, SpanValues& at, const SpanValues& step) {
        ++p.colour;
        if constexpr (D != 0) {
            ++p.depth;
            at.z += step.z;
        }
        // Unrolled, so that the values can stay in registers.
#pragma GCC unroll 8
        for (int k = 0; k < kVaryingCount; ++k) {
            if (kStepsColour<Colour> || k < kRed || k >= kRed + 3) at.v[k] += step.v[k];
        }
    }
};

template <int B, int T, int C, int L, int D>
void SpanShader<B, T, C, L, D>::DrawSpan(int x, int y, SpanValues start, const SpanValues* step, int count) {
    if (count <= 0) return;
    const SoftGlStateRecord& s = SoftGlState;
    Target t{};
    if constexpr (T != 0) {
        t.textureWidth = static_cast<std::uint32_t>(s.textureWidth);
        t.textureHeight = static_cast<std::uint32_t>(s.textureHeight);
        t.lastRow = s.texture + static_cast<std::ptrdiff_t>(t.textureHeight - 1) * t.textureWidth;
        t.key = s.colourKeyEnabled != 0 ? s.colourKey : kNoKey;
    }
    const std::int32_t i = x + y * s.width;
    Pixel p{s.colourBuffer + i, nullptr};
    if constexpr (D != 0) p.depth = s.depthBuffer + i;
    if constexpr (B == 0 || (T != 0 && C == 0)) {
        Run(t, p, start, *step, count, span_write::Store{});
    } else if (s.pixelWrite == s.knownBlends.translucent) {
        Run(t, p, start, *step, count, span_write::Translucent{TranslucentFactors(*s.knownBlends.amount)});
    } else if (s.pixelWrite == s.knownBlends.additive) {
        Run(t, p, start, *step, count, span_write::Additive{*s.knownBlends.amount});
    } else {
        Run(t, p, start, *step, count, span_write::Call{s.pixelWrite});
    }
}

template <int B, int T, int C, int L, int D>
template <class Write>
void SpanShader<B, T, C, L, D>::Run(const Target& t, Pixel p, const SpanValues& at, const SpanValues& d, int count,
                                    Write write) {
    if constexpr (C != 0) {
        if (d.v[kRed] == 0 && d.v[kRed + 1] == 0 && d.v[kRed + 2] == 0) {
            const HeldColour held{{Clamped(at.v[kRed]), Clamped(at.v[kRed + 1]), Clamped(at.v[kRed + 2])}};
            if (T != 0 && held.channel[0] == 0x10000 && held.channel[1] == 0x10000 && held.channel[2] == 0x10000) {
                return Run(t, p, at, d, count, FullColour{}, write);
            }
            return Run(t, p, at, d, count, held, write);
        }
        if (StaysInRange(at.v[kRed], d.v[kRed], count) && StaysInRange(at.v[kRed + 1], d.v[kRed + 1], count) &&
            StaysInRange(at.v[kRed + 2], d.v[kRed + 2], count)) {
            return Run(t, p, at, d, count, SlotColourInRange{}, write);
        }
    }
    Run(t, p, at, d, count, SlotColour{}, write);
}

template <int B, int T, int C, int L, int D>
template <class Colour, class Write>
void SpanShader<B, T, C, L, D>::Run(const Target& t, Pixel p, SpanValues at, const SpanValues d, int count,
                                    const Colour& vertex, Write write) {
    // Eight pixel steps in a row, entered so that the first pass draws
    // count & 7 of them (8 when that is 0).
    int passes = (count + 7) >> 3;
    switch (count & 7) {
        case 0:
            do {
                Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                [[fallthrough]];
                case 7:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                    [[fallthrough]];
                case 6:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                    [[fallthrough]];
                case 5:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                    [[fallthrough]];
                case 4:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                    [[fallthrough]];
                case 3:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                    [[fallthrough]];
                case 2:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
                    [[fallthrough]];
                case 1:
                    Shade(t, p, at, vertex, write), Advance<Colour>(p, at, d);
            } while (--passes > 0);
    }
}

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
