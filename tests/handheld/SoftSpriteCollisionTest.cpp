// Pixel-exact collision of placed sprites and of frames of animation strips.
#include <gtest/gtest.h>

#include "SpritePictures.h"

namespace {

using qvxtest::MakeSprite;
using qvxtest::Rgba;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kRed{248, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// A keyed sprite whose only opaque pixel is (ox, oy).
void OnePixel(SoftSprite& s, int w, int h, int ox, int oy) {
    MakeSprite(s, w, h, [=](int x, int y) { return x == ox && y == oy ? kRed : kClear; });
}

TEST(SoftSpriteCollision, EdgeCases) {
    SoftSprite opaqueA, opaqueB, keyed, allKey, whiteAt77;
    MakeSprite(opaqueA, 10, 10, [](int, int) { return kRed; });
    MakeSprite(opaqueB, 10, 10, [](int, int) { return kRed; });
    OnePixel(keyed, 10, 10, 2, 4);
    MakeSprite(allKey, 10, 10, [](int, int) { return kClear; });
    MakeSprite(whiteAt77, 10, 10, [](int x, int y) { return x == 7 && y == 7 ? kWhite : kRed; });
    SoftSprite keyedFull;
    MakeSprite(keyedFull, 10, 10, [](int x, int y) { return x == 0 && y == 0 ? kClear : kRed; });

    struct Case {
        const char* what;
        const SoftSprite& a;
        int ax, ay;
        const SoftSprite& b;
        int bx, by;
        int expected;
    };
    const Case cases[] = {
        {"boxes apart", opaqueA, 0, 0, opaqueB, 30, 0, 0},
        {"opaque boxes overlapping", opaqueA, 0, 0, opaqueB, 9, 9, 1},
        // Two sprites without transparency that only share an edge do not overlap.
        {"opaque boxes sharing an edge", opaqueA, 0, 0, opaqueB, 10, 0, 0},
        {"opaque boxes sharing a corner", opaqueA, 0, 0, opaqueB, 10, 10, 0},
        {"keyed sprite sharing an edge", keyedFull, 0, 0, opaqueB, 10, 0, 0},
        {"keyed pixel over a coloured pixel", keyed, 5, 3, opaqueA, 0, 0, 1},
        {"keyed pixel over a white pixel", keyed, 5, 3, whiteAt77, 0, 0, 0},
        {"opaque against a keyed sprite seen from the opaque one", whiteAt77, 0, 0, keyed, 5, 3, 1},
        {"opaque against all key", opaqueA, 0, 0, allKey, 3, 3, 0},
        {"opaque against one pixel inside the overlap", opaqueA, 0, 0, keyed, 5, 3, 1},
        {"opaque against one pixel outside the overlap", opaqueA, 0, 0, keyed, 8, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.TestCollision(c.ax, c.ay, c.b, c.bx, c.by), c.expected) << c.what;
    }
}

// Frames of 16 x 16 from the second frame of a strip: only those pixels count.
TEST(SoftSpriteCollision, FramesExamineOnlyTheirPixels) {
    SoftSprite strip, target;
    // Frame 0 solid, frame 1 transparent except its pixel (3, 5).
    MakeSprite(strip, 32, 16, [](int x, int y) { return x < 16 || (x == 16 + 3 && y == 5) ? kRed : kClear; });
    MakeSprite(target, 16, 16, [](int, int) { return kRed; });
    EXPECT_EQ(strip.TestFrameCollision(100, 100, 16, 0, 16, 16, target, 100, 100, 0, 0, 16, 16), 1);
    EXPECT_EQ(strip.TestFrameCollision(100, 100, 16, 0, 16, 16, target, 104, 100, 0, 0, 16, 16), 0);
    EXPECT_EQ(strip.TestFrameCollision(100, 100, 16, 0, 16, 16, target, 103, 105, 0, 0, 16, 16), 1);
    // The whole image would touch at x 84 + 16 = 100: frame 0 lies left of its frame.
    EXPECT_EQ(strip.TestFrameCollision(100, 100, 16, 0, 16, 16, target, 84, 90, 0, 0, 16, 16), 0);
    EXPECT_EQ(target.TestFrameCollision(100, 100, 0, 0, 16, 16, strip, 100, 100, 16, 0, 16, 16), 1);
}

// Frame corners and sizes beyond the image, as negative frame numbers give,
// read no pixel outside it.
TEST(SoftSpriteCollision, FramesOutsideTheImageAreHoles) {
    SoftSprite strip, target;
    MakeSprite(strip, 32, 16, [](int x, int) { return x < 16 ? kRed : kClear; });
    MakeSprite(target, 16, 16, [](int x, int y) { return x == 0 && y == 0 ? kClear : kRed; });
    EXPECT_EQ(strip.TestFrameCollision(0, 0, -16, 0, 16, 16, target, 0, 0, 0, 0, 16, 16), 0);
    EXPECT_EQ(strip.TestFrameCollision(0, 0, 32, 0, 16, 16, target, 0, 0, 0, 0, 16, 16), 0);
    EXPECT_EQ(target.TestFrameCollision(0, 0, 0, 0, 16, 16, strip, 0, 0, -32, -16, 16, 16), 0);
}

}  // namespace
