// What the surface test program draws and the surface test expects.
#pragma once

#include <cstdint>

#include "tests/win32/support/TestScreen.h"

namespace surfacetest {

using qvxtest::Rgb;

// The screen under the surface: ten-pixel stripes over the top-left 200 x 100.
constexpr int kStripeWidth = 10;
constexpr int kStripesRight = 200;
constexpr int kStripesBottom = 100;
inline Rgb Stripe(int column) { return {(column * 40) & 255, 255 - column * 10, (column & 1) * 200 + 20}; }

constexpr std::uint32_t kScreenColour = 0x604020;  // 0x00BBGGRR
constexpr Rgb kScreen = {0x20, 0x40, 0x60};
constexpr std::uint32_t kSpriteScreenColour = 0x305070;
constexpr Rgb kSpriteScreen = {0x70, 0x50, 0x30};

inline Rgb ScreenBefore(int x, int y) {
    return x < kStripesRight && y < kStripesBottom ? Stripe(x / kStripeWidth) : kScreen;
}

// The surface: 100 x 50 on sprite 10, in a 128 x 64 texture.
constexpr int kSurface = 0;
constexpr int kSurfaceSprite = 10;
constexpr int kSurfaceWidth = 100;
constexpr int kSurfaceHeight = 50;
constexpr int kSurfaceTextureWidth = 128;
constexpr int kSurfaceTextureHeight = 64;

// Rectangles drawn into the surface; the last one reaches past its edges.
struct Box {
    int left, top, width, height;
    std::uint32_t colour;
    Rgb rgb;
};
constexpr Box kBoxes[] = {
    {10, 5, 30, 20, 0x0000ff, {255, 0, 0}},
    {60, 30, 20, 10, 0xff0000, {0, 0, 255}},
    {90, 40, 30, 30, 0x00ff00, {0, 255, 0}},
};

// What the surface's picture holds at (x, y): the last box there, or nothing.
inline bool SurfacePixel(int x, int y, Rgb& rgb) {
    if (x < 0 || y < 0 || x >= kSurfaceWidth || y >= kSurfaceHeight) return false;
    bool drawn = false;
    for (const Box& box : kBoxes)
        if (x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height) {
            rgb = box.rgb;
            drawn = true;
        }
    return drawn;
}

// Pixels read back while the surface is current: in and beside the boxes,
// and one below the image but inside its texture.
struct ReadPoint {
    int x, y;
};
constexpr ReadPoint kReadPoints[] = {{15, 5},  {39, 24}, {15, 30}, {5, 2},
                                     {60, 30}, {79, 39}, {99, 49}, {95, 55}};
// The default sprite key colour, as colours are written (0x00BBGGRR).
constexpr std::uint32_t kKeyColour = 0x8000ff;

// Where the test draws the surface's sprite.
constexpr int kSpriteLeft = 150;
constexpr int kSpriteTop = 100;

}  // namespace surfacetest
