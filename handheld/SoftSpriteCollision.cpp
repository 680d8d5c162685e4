// Pixel-exact collision of two placed sprites: a point is solid where the
// sprite covers it with a pixel other than its key. Points are visited in
// four interleaved passes, coarse first, so a broad overlap ends early.
#include <algorithm>

#include "handheld/SoftSprite.h"

namespace {

// Pixel (c, r) of the sprite is drawn: inside the picture and not the key.
bool Solid(const SoftSprite& s, std::int64_t c, std::int64_t r) {
    return c >= 0 && r >= 0 && c < s.width && r < s.height && s.pixels[r * s.width + c] != s.key;
}

}  // namespace

std::int32_t SoftSprite::TestCollision(std::int32_t ax, std::int32_t ay, const SoftSprite& other, std::int32_t bx,
                                       std::int32_t by) const {
    const std::int64_t left = std::max(ax, bx);
    const std::int64_t right = std::min(std::int64_t{ax} + width, std::int64_t{bx} + other.width);
    const std::int64_t top = std::max(ay, by);
    const std::int64_t bottom = std::min(std::int64_t{ay} + height, std::int64_t{by} + other.height);
    return OverlapsPixels(ax, ay, other, bx, by, left, right, top, bottom);
}

std::int32_t SoftSprite::TestFrameCollision(std::int32_t ax, std::int32_t ay, std::int32_t afx, std::int32_t afy,
                                            std::int32_t aw, std::int32_t ah, const SoftSprite& other,
                                            std::int32_t bx, std::int32_t by, std::int32_t bfx, std::int32_t bfy,
                                            std::int32_t bw, std::int32_t bh) const {
    const std::int64_t left = std::max(ax, bx);
    const std::int64_t right = std::min(std::int64_t{ax} + aw, std::int64_t{bx} + bw);
    const std::int64_t top = std::max(ay, by);
    const std::int64_t bottom = std::min(std::int64_t{ay} + ah, std::int64_t{by} + bh);
    return OverlapsPixels(std::int64_t{ax} - afx, std::int64_t{ay} - afy, other, std::int64_t{bx} - bfx,
                          std::int64_t{by} - bfy, left, right, top, bottom);
}

std::int32_t SoftSprite::OverlapsPixels(std::int64_t ax, std::int64_t ay, const SoftSprite& other, std::int64_t bx,
                                        std::int64_t by, std::int64_t left, std::int64_t right, std::int64_t top,
                                        std::int64_t bottom) const {
    // Boxes that only touch along an edge share no point.
    if (IsEmpty() || other.IsEmpty() || right <= left || bottom <= top) return 0;
    if (hasTransparency == 0 && other.hasTransparency == 0) return 1;
    const bool readThis = hasTransparency != 0;
    for (const auto& [oddColumn, oddRow] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
        for (std::int64_t px = left + oddColumn; px < right; px += 2) {
            for (std::int64_t py = top + oddRow; py < bottom; py += 2) {
                if (readThis && !Solid(*this, px - ax, py - ay)) continue;
                if (Solid(other, px - bx, py - by)) return 1;
            }
        }
    }
    return 0;
}
