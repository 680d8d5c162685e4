// Pictures for the sprite tests: every pixel of a coordinate picture has a
// colour of its own that RGB565 keeps exactly.
#pragma once

#include <cstdint>
#include <functional>

#include "gfx2d/media/RgbaImage.h"
#include "handheld/Rgb565.h"
#include "handheld/SoftSprite.h"

namespace qvxtest {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// The colour of picture pixel (x, y), for x < 32 and y < 64.
inline Rgba CoordinateColour(std::int32_t x, std::int32_t y) {
    return {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 4), 8, 255};
}
inline std::uint16_t Coordinate565(std::int32_t x, std::int32_t y) {
    const Rgba c = CoordinateColour(x, y);
    return RgbToRgb565(c.r, c.g, c.b);
}

inline void FillImage(RgbaImage& image, std::int32_t w, std::int32_t h, const std::function<Rgba(int, int)>& colour) {
    ASSERT_TRUE(image.Resize(w, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = colour(x, y);
            std::uint8_t* p = image.pixels.get() + 4 * (y * w + x);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
}

inline void MakeSprite(SoftSprite& sprite, std::int32_t w, std::int32_t h,
                       const std::function<Rgba(int, int)>& colour = CoordinateColour) {
    RgbaImage image;
    FillImage(image, w, h, colour);
    sprite.FromImage(image, 0x8000FF, nullptr);
}

}  // namespace qvxtest
