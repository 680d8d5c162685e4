// Turning a sprite into a work sprite, with the table-free sine of the
// handhelds.
#include <cmath>
#include <cstdint>

#include "handheld/SoftSprite.h"
#include "handheld/UpperMemory.h"

std::int32_t FastSineDegrees(float d) {
    if (!std::isfinite(d)) return 0;
    // The same angle as subtracting or adding 360 one turn at a time: above
    // 360 down to (0, 360], below 0 up to [0, 360).
    if (d > 360.0f) {
        d = std::fmod(d, 360.0f);
        if (d == 0.0f) d = 360.0f;
    } else if (d < 0.0f) {
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
    }
    if (d > 180.0f) d = 180.0f - d;
    const float x = d / 57.296f;
    float y = 1.2732446f * x + (-0.40528795f * x) * std::fabs(x);
    y = y + 0.225f * (y * std::fabs(y) - y);
    return static_cast<std::int32_t>(y * 65536.0f);
}

void SoftSprite::RotateZoomInto(RtNumber angle, SoftSprite& work) const {
    if (IsEmpty()) {
        work.Clear();
        return;
    }
    const std::int32_t size = (std::max(width, height) * 142) / 100;
    if (size > work.width || size > work.height || size == 0) {
        work.Clear();
        if (size == 0) return;
        work.pixels = static_cast<std::uint16_t*>(UpperMalloc(std::size_t(size) * size * 2));
        work.rowFlags = static_cast<std::uint8_t*>(UpperCalloc(std::size_t(size)));
    }
    if (work.pixels == nullptr || work.rowFlags == nullptr) return;
    work.width = size;
    work.height = size;
    work.key = key;
    const std::int32_t s = FastSineDegrees(static_cast<float>(angle));
    const std::int32_t c = FastSineDegrees(static_cast<float>(angle) + 90.0f);
    const std::int32_t half = size / 2;
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    // Along a row the products di * c and di * s grow by c and s: the sums
    // equal the products (wrapping alike), so every pixel's source is the
    // one that the products give.
    for (std::int32_t j = 0; j < size; ++j) {
        const std::int32_t dj = j - half;
        const std::int32_t rowX = width / 2 - ((dj * s) >> 16);
        const std::int32_t rowY = ((dj * c) >> 16) + height / 2;
        std::int32_t dc = -half * c, ds = -half * s;
        std::uint16_t* out = work.pixels + std::size_t(j) * size;
        bool keyed = false;
        for (std::int32_t i = 0; i < size; ++i, dc += c, ds += s) {
            const std::int32_t sx = (dc >> 16) + rowX;
            const std::int32_t sy = (ds >> 16) + rowY;
            const std::uint16_t p = static_cast<std::uint32_t>(sx) < w && static_cast<std::uint32_t>(sy) < h
                                        ? pixels[sy * width + sx]
                                        : key;
            out[i] = p;
            keyed |= p == key;
        }
        if (keyed) {
            work.rowFlags[j] = 1;
            work.hasTransparency = 1;
        }
    }
}
