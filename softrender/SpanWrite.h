// How a span shader's finished colour reaches its pixel: stored, handed to
// the pixel-write function, or blended in place as a known pixel-write
// function blends it (KnownBlends).
#pragma once

#include <cstdint>

#include "softrender/Rgb565Blend.h"
#include "softrender/SoftGlState.h"

namespace span_write {

struct Store {
    void operator()(std::uint16_t* pixel, std::uint32_t colour) const {
        *pixel = static_cast<std::uint16_t>(colour);
    }
};

struct Call {
    PixelWriteFunc pixelWrite;
    void operator()(std::uint16_t* pixel, std::uint32_t colour) const { pixelWrite(pixel, colour); }
};

struct Translucent {
    TranslucentFactors factors;
    void operator()(std::uint16_t* pixel, std::uint32_t colour) const {
        *pixel = BlendTranslucent(*pixel, colour, factors);
    }
};

struct Additive {
    std::int32_t amount;
    void operator()(std::uint16_t* pixel, std::uint32_t colour) const {
        *pixel = BlendAdditive(*pixel, colour, amount);
    }
};

}  // namespace span_write
