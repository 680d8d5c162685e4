// The platform-neutral half of pixel-exact collision: boxes, frames and the scan over two alpha masks.
#pragma once

#include <cstdint>

// A rectangle on the screen: columns left to right - 1, rows top to bottom - 1.
struct ScreenRect {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The rectangle that two boxes share; empty when they do not overlap or only touch.
ScreenRect IntersectBoxes(std::int64_t x1, std::int64_t y1, std::int64_t w1, std::int64_t h1, std::int64_t x2,
                          std::int64_t y2, std::int64_t w2, std::int64_t h2);

// Where one anim frame lies in its image, and its size.
struct FrameBox {
    std::int64_t offsetX;
    std::int64_t offsetY;
    std::int64_t width;
    std::int64_t height;
};

// Frame width 0: the whole image. Otherwise frames are laid out row by row,
// image width / frame width of them per row (at least 1), so an image
// narrower than one frame holds frame f in row f.
FrameBox AnimFrameBox(std::int32_t imageWidth, std::int32_t imageHeight, std::int32_t frameWidth,
                      std::int32_t frameHeight, std::int32_t frame);

// One sprite image as the collision sees it: its alpha mask holds rows x
// rowLength bytes, the image's bottom row first; a byte that is not 0 is a
// solid pixel. Pixels of the image beyond the mask are not solid.
struct CollisionImage {
    const std::uint8_t* mask;
    std::int32_t rowLength;
    std::int32_t rows;
    std::int32_t width;
    std::int32_t height;
};

// True when some pixel of the rectangle is solid in both images, the first
// with its top-left corner at (x1, y1), the second at (x2, y2). The scan
// tests every second row and column first (four interleaved passes), so a
// large overlap is usually decided by its first few bytes.
bool MasksOverlap(const ScreenRect& area, const CollisionImage& first, std::int64_t x1, std::int64_t y1,
                  const CollisionImage& second, std::int64_t x2, std::int64_t y2);
