// Copying sprites to the screen by the processor: the clipped blit and the
// stretched blit. Pixels go straight into the target, or as the screen's
// pixel-write function writes them while a blend amount is set.
#include <algorithm>
#include <cstring>

#include "handheld/ScreenPixelWrite.h"
#include "handheld/SoftScreen.h"
#include "handheld/SoftSprite.h"

// Both blits cut their work to ClipRect before touching a pixel, so the inner loops need no bounds
// tests. BlitArea does this for the plain blit by moving the clip edges into source coordinates:
// with x = -5, srcLeft 0 and a viewport at 0, shiftX is -5 and drawing starts at source column 5.
// BlitInSoftware then takes each row as blended, keyed or block copy, while BlitStretched cuts in
// rectangle coordinates and samples the source. A run that BlitArea refused must not be used.
bool SoftSprite::BlitArea(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop,
                          std::int32_t srcRight, std::int32_t srcBottom, BlitRun& run) const {
    const TargetRect clip = TheScreen.ClipRect();
    if (IsEmpty() || clip.IsEmpty()) return false;
    run.shiftX = std::int64_t{x} - srcLeft + TheScreen.viewportX;
    run.shiftY = std::int64_t{y} - srcTop + TheScreen.viewportY;
    run.source = {std::max({std::int64_t{srcLeft}, std::int64_t{0}, clip.left - run.shiftX}),
                  std::max({std::int64_t{srcTop}, std::int64_t{0}, clip.top - run.shiftY}),
                  std::min({std::int64_t{srcRight}, std::int64_t{width}, clip.right - run.shiftX}),
                  std::min({std::int64_t{srcBottom}, std::int64_t{height}, clip.bottom - run.shiftY})};
    return !run.source.IsEmpty();
}

void SoftSprite::BlitInSoftware(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop,
                                std::int32_t srcRight, std::int32_t srcBottom) const {
    BlitRun run{};
    if (!BlitArea(x, y, srcLeft, srcTop, srcRight, srcBottom, run)) return;
    const std::int64_t shiftX = run.shiftX, shiftY = run.shiftY;
    const std::int64_t firstCol = run.source.left, firstRow = run.source.top;
    const std::int64_t endCol = run.source.right, endRow = run.source.bottom;
    const bool blended = TheScreen.blendAmount != 0;
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const std::uint16_t* in = pixels + row * width;
        // Offset by shiftX so that the same source column indexes both in and out.
        std::uint16_t* out = TheScreen.target + (row + shiftY) * TheScreen.targetWidth + shiftX;
        // Both tests are needed, as Transpose may flag rows of a sprite that has no transparency.
        const bool keyed = hasTransparency != 0 && rowFlags[row] != 0;
        if (blended) {
            WithScreenPixelWrite([&](auto write) {
                for (std::int64_t col = firstCol; col < endCol; ++col) {
                    if (!keyed || in[col] != key) write(out + col, in[col]);
                }
            });
        } else if (keyed) {
            for (std::int64_t col = firstCol; col < endCol; ++col) {
                if (in[col] != key) out[col] = in[col];
            }
        } else {
            std::memcpy(out + firstCol, in + firstCol, std::size_t(endCol - firstCol) * 2);
        }
    }
}

void SoftSprite::BlitStretched(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const {
    const TargetRect clip = TheScreen.ClipRect();
    if (IsEmpty() || clip.IsEmpty()) return;
    // Corners may come in any order; swapping them gives the same picture, not a mirrored one.
    const std::int64_t left = std::min(x0, x1), right = std::max(x0, x1);
    const std::int64_t top = std::min(y0, y1), bottom = std::max(y0, y1);
    const std::int64_t w = right - left, h = bottom - top;
    if (w == 0 || h == 0) return;
    // Rectangle column i lands at target column originX + i.
    const std::int64_t originX = left + TheScreen.viewportX;
    const std::int64_t originY = top + TheScreen.viewportY;
    // i and j count from the uncut rectangle's corner, so clipping hides part of the picture
    // without shifting or rescaling the rest.
    const std::int64_t firstI = std::max<std::int64_t>(0, clip.left - originX);
    const std::int64_t firstJ = std::max<std::int64_t>(0, clip.top - originY);
    const std::int64_t endI = std::min(w, clip.right - originX);
    const std::int64_t endJ = std::min(h, clip.bottom - originY);
    if (endI <= firstI || endJ <= firstJ) return;
    // Rounded down, which keeps the sampled column below width. Three columns stretched to three
    // give step 21845 and sample columns 0, 0 and 1. A rectangle wider than 65536 has step 0 and
    // repeats column 0.
    const std::int64_t stepX = 65536 / w;
    const std::int64_t stepY = 65536 / h;
    const bool blended = TheScreen.blendAmount != 0;
    const bool keyed = blended || hasTransparency != 0;
    for (std::int64_t j = firstJ; j < endJ; ++j) {
        // Multiplying by height before the shift keeps the fraction: 10 rows drawn in 4 have step
        // 16384 and sample rows 0, 2, 5 and 7. The product is 64-bit because j is.
        const std::uint16_t* in = pixels + ((j * height * stepY) >> 16) * width;
        std::uint16_t* out = TheScreen.target + (originY + j) * TheScreen.targetWidth + originX;
        if (blended) {
            WithScreenPixelWrite([&](auto write) {
                for (std::int64_t i = firstI; i < endI; ++i) {
                    const std::uint16_t p = in[(i * width * stepX) >> 16];
                    if (p != key) write(out + i, p);
                }
            });
            continue;
        }
        for (std::int64_t i = firstI; i < endI; ++i) {
            const std::uint16_t p = in[(i * width * stepX) >> 16];
            if (!keyed || p != key) out[i] = p;
        }
    }
}
