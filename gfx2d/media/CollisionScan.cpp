// Rectangle intersection, anim frame boxes and the four-pass scan of two alpha masks.
#include "gfx2d/media/CollisionScan.h"

#include <algorithm>

namespace {

// The image's placed rectangle, cut to what its mask covers: the mask's rows
// are the image's bottom rows.
ScreenRect ImageRect(const CollisionImage& image, std::int64_t x, std::int64_t y) {
    const std::int64_t w = std::min(image.width, image.rowLength);
    const std::int64_t missingRows = std::max(image.height - image.rows, 0);
    return {x, y + missingRows, x + w, y + image.height};
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The mask byte of screen pixel (x, y); the mask is bottom-up.
std::uint8_t MaskAt(const CollisionImage& image, std::int64_t ox, std::int64_t oy, std::int64_t x,
                    std::int64_t y) {
    return image.mask[(oy + image.height - 1 - y) * image.rowLength + (x - ox)];
}

}  // namespace

ScreenRect IntersectBoxes(std::int64_t x1, std::int64_t y1, std::int64_t w1, std::int64_t h1, std::int64_t x2,
                          std::int64_t y2, std::int64_t w2, std::int64_t h2) {
    return Intersect({x1, y1, x1 + w1, y1 + h1}, {x2, y2, x2 + w2, y2 + h2});
}

FrameBox AnimFrameBox(std::int32_t imageWidth, std::int32_t imageHeight, std::int32_t frameWidth,
                      std::int32_t frameHeight, std::int32_t frame) {
    if (frameWidth == 0) return {0, 0, imageWidth, imageHeight};
    // In 64 bits, so no quotient of the program's values can overflow.
    std::int64_t perRow = std::int64_t{imageWidth} / frameWidth;
    if (perRow == 0) perRow = 1;
    return {frame % perRow * frameWidth, frame / perRow * frameHeight, frameWidth, frameHeight};
}

bool MasksOverlap(const ScreenRect& area, const CollisionImage& first, std::int64_t x1, std::int64_t y1,
                  const CollisionImage& second, std::int64_t x2, std::int64_t y2) {
    if (first.mask == nullptr || second.mask == nullptr) return false;
    // Pixels outside either image cannot be solid in both; cutting them off
    // keeps every index inside both masks.
    const ScreenRect inside = Intersect(area, Intersect(ImageRect(first, x1, y1), ImageRect(second, x2, y2)));
    if (inside.IsEmpty()) return false;
    // Passes keep the parity of rows and columns counted from the area's top-left corner.
    for (const int rowParity : {0, 1}) {
        for (const int columnParity : {0, 1}) {
            std::int64_t y = area.top + rowParity;
            if (y < inside.top) y += (inside.top - y + 1) / 2 * 2;
            std::int64_t startX = area.left + columnParity;
            if (startX < inside.left) startX += (inside.left - startX + 1) / 2 * 2;
            for (; y < inside.bottom; y += 2)
                for (std::int64_t x = startX; x < inside.right; x += 2)
                    if (MaskAt(first, x1, y1, x, y) != 0 && MaskAt(second, x2, y2, x, y) != 0) return true;
        }
    }
    return false;
}
