// Grabbing a rectangle of the screen's current target into a sprite.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "handheld/Rgb565.h"
#include "handheld/SoftScreen.h"
#include "handheld/SoftSprite.h"

// Copies a rectangle of the screen's target into the sprite's own 16-bit pixels. The corners are
// viewport coordinates; adding the viewport origin turns them into target coordinates, and only
// columns and rows inside the clip rectangle are read. While copying, it records per row and for
// the whole sprite whether the key colour occurs.
void SoftSprite::GrabFromScreen(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                std::uint32_t keyColour) {
    Clear();
    const std::int64_t w = std::llabs(std::int64_t{x1} - x0);
    const std::int64_t h = std::llabs(std::int64_t{y1} - y0);
    if (w > INT32_MAX || h > INT32_MAX) return;
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    // A rectangle wholly outside the viewport keeps its size but returns before any pixels are
    // allocated.
    if (x0 + w < 0 || x0 >= TheScreen.viewportWidth || y0 + h < 0 || y0 >= TheScreen.viewportHeight) return;
    // The visible part in sprite pixels: what lies inside the viewport and the target.
    const TargetRect clip = TheScreen.ClipRect();
    const std::int64_t shiftX = std::int64_t{x0} + TheScreen.viewportX;
    const std::int64_t shiftY = std::int64_t{y0} + TheScreen.viewportY;
    // With shiftX at -10 and clip.left at 0 the first readable sprite column is 10.
    const std::int64_t firstCol = std::max<std::int64_t>(0, clip.left - shiftX);
    const std::int64_t firstRow = std::max<std::int64_t>(0, clip.top - shiftY);
    const std::int64_t endCol = std::min(w, clip.right - shiftX);
    const std::int64_t endRow = std::min(h, clip.bottom - shiftY);
    const bool partial = firstCol > 0 || firstRow > 0 || endCol < w || endRow < h;
    key = ColourToRgb565(keyColour);
    if (!Allocate(w, h)) return;
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    // Pixels that the copy will not reach must read as transparent, so the sprite starts out
    // filled with the key and every row is flagged.
    if (partial) {
        std::fill_n(pixels, std::size_t(w * h), key);
        std::memset(rowFlags, 1, std::size_t(h));
        hasTransparency = 1;
    } else {
        std::memset(rowFlags, 0, std::size_t(h));
        hasTransparency = 0;
    }
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const std::uint16_t* in = TheScreen.target + (row + shiftY) * TheScreen.targetWidth + shiftX;
        std::uint16_t* out = pixels + row * w;
        std::memcpy(out + firstCol, in + firstCol, std::size_t(endCol - firstCol) * 2);
        std::uint16_t keyed = 0;
        for (std::int64_t col = firstCol; col < endCol; ++col) keyed |= static_cast<std::uint16_t>(out[col] == key);
        if (keyed != 0) {
            rowFlags[row] = 1;
            hasTransparency = 1;
        }
    }
    if (hasTransparency == 0) key = kNoTransparencyKey;
}
