// The collision's boxes, anim frames and mask scan, against a brute-force search of random masks.
#include "gfx2d/media/CollisionScan.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A sprite on the screen: its mask in texture order (bottom row first).
struct Sprite {
    int width;
    int height;
    int textureWidth;
    int textureHeight;
    std::vector<std::uint8_t> mask;

    Sprite(int w, int h, int tw, int th)
        : width(w),
          height(h),
          textureWidth(tw),
          textureHeight(th),
          mask(static_cast<std::size_t>(tw) * th, 0) {}

    // Image pixel (c, r), r counted from the image's top.
    void Set(int c, int r, std::uint8_t alpha) {
        mask[static_cast<std::size_t>(height - 1 - r) * textureWidth + c] = alpha;
    }
    bool Solid(int c, int r) const {
        return mask[static_cast<std::size_t>(height - 1 - r) * textureWidth + c] != 0;
    }
    CollisionImage Image() const { return {mask.data(), textureWidth, textureHeight, width, height}; }
};

Sprite Opaque(int w, int h, int tw, int th) {
    Sprite s(w, h, tw, th);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) s.Set(c, r, 255);
    return s;
}

// Whole sprites at their top-left corners, as the sprite test does.
bool Collide(const Sprite& a, int x1, int y1, const Sprite& b, int x2, int y2) {
    const ScreenRect area = IntersectBoxes(x1, y1, a.width, a.height, x2, y2, b.width, b.height);
    return !area.IsEmpty() && MasksOverlap(area, a.Image(), x1, y1, b.Image(), x2, y2);
}

// One frame of each, as the anim test does.
bool CollideFrames(const Sprite& a, int fw1, int fh1, int f1, int x1, int y1, const Sprite& b, int fw2,
                   int fh2, int f2, int x2, int y2) {
    const FrameBox box1 = AnimFrameBox(a.width, a.height, fw1, fh1, f1);
    const FrameBox box2 = AnimFrameBox(b.width, b.height, fw2, fh2, f2);
    const ScreenRect area = IntersectBoxes(x1, y1, box1.width, box1.height, x2, y2, box2.width, box2.height);
    return !area.IsEmpty() && MasksOverlap(area, a.Image(), x1 - box1.offsetX, y1 - box1.offsetY, b.Image(),
                                           x2 - box2.offsetX, y2 - box2.offsetY);
}

struct EdgeCase {
    const char* name;
    int x2, y2;
    bool expected;
};

TEST(CollisionScanTest, OpaqueSquaresCollideOnlyWhenTheyShareAPixel) {
    const Sprite a = Opaque(16, 16, 16, 16);
    const Sprite b = Opaque(16, 16, 16, 16);
    const EdgeCase cases[] = {
        {"touching on the right", 16, 0, false},   {"sharing column 15", 15, 0, true},
        {"touching below", 0, 16, false},          {"sharing row 15", 0, 15, true},
        {"touching on the left", -16, 0, false},   {"sharing the corner pixel", 15, 15, true},
        {"touching at the corner", 16, 16, false}, {"same place", 0, 0, true},
        {"far away", 1000, -1000, false},
    };
    for (const EdgeCase& c : cases) EXPECT_EQ(Collide(a, 0, 0, b, c.x2, c.y2), c.expected) << c.name;
}

TEST(CollisionScanTest, TransparentSpriteNeverCollides) {
    const Sprite clear(16, 16, 16, 16);
    const Sprite solid = Opaque(16, 16, 16, 16);
    EXPECT_FALSE(Collide(clear, 0, 0, solid, 0, 0));
    EXPECT_FALSE(Collide(solid, 3, 3, clear, 0, 0));
}

// Single solid pixels meeting at every parity of row and column of the shared
// rectangle, so each of the four passes has to find its own.
TEST(CollisionScanTest, EveryPassFindsItsPixel) {
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            Sprite a(8, 8, 16, 16);
            Sprite b(8, 8, 16, 16);
            // a at (0, 0), b at (2, 2): the shared rectangle starts at (2, 2).
            a.Set(3 + dx, 3 + dy, 1);
            b.Set(1 + dx, 1 + dy, 200);
            EXPECT_TRUE(Collide(a, 0, 0, b, 2, 2)) << "row parity " << dy << ", column parity " << dx;
            b.Set(1 + dx, 1 + dy, 0);
            b.Set(2 - dx, 1 + dy, 200);
            EXPECT_FALSE(Collide(a, 0, 0, b, 2, 2)) << "neighbour only, parity " << dy << dx;
        }
    }
}

// The mask is bottom-up: a pixel in the image's top row is the mask's row
// height - 1, not row 0, and texture padding beyond the image never counts.
TEST(CollisionScanTest, MaskRowsCountFromTheImageBottom) {
    Sprite a(4, 3, 16, 16);
    a.Set(0, 0, 255);
    const Sprite dot = Opaque(1, 1, 16, 16);
    EXPECT_TRUE(Collide(a, 10, 20, dot, 10, 20));
    EXPECT_FALSE(Collide(a, 10, 20, dot, 10, 22));
    Sprite padded(4, 3, 16, 16);
    for (std::uint8_t& byte : padded.mask) byte = 255;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) padded.Set(c, r, 0);
    EXPECT_FALSE(Collide(padded, 0, 0, Opaque(20, 20, 32, 32), 0, 0));
}

TEST(CollisionScanTest, FrameBoxesFollowTheFrameLayout) {
    struct Case {
        int imageWidth, imageHeight, frameWidth, frameHeight, frame;
        FrameBox expected;
    };
    const Case cases[] = {
        {64, 32, 0, 0, 5, {0, 0, 64, 32}},      // no frames: the whole image
        {64, 32, 16, 16, 0, {0, 0, 16, 16}},    //
        {64, 32, 16, 16, 3, {48, 0, 16, 16}},   // last of the first row
        {64, 32, 16, 16, 5, {16, 16, 16, 16}},  // second row
        {10, 40, 16, 8, 3, {0, 24, 16, 8}},     // narrower than a frame: frame f is row f
        {64, 32, 16, 0, 2, {32, 0, 16, 0}},     // no height: an empty box
    };
    for (const Case& c : cases) {
        const FrameBox box = AnimFrameBox(c.imageWidth, c.imageHeight, c.frameWidth, c.frameHeight, c.frame);
        EXPECT_EQ(box.offsetX, c.expected.offsetX) << c.frame;
        EXPECT_EQ(box.offsetY, c.expected.offsetY) << c.frame;
        EXPECT_EQ(box.width, c.expected.width) << c.frame;
        EXPECT_EQ(box.height, c.expected.height) << c.frame;
    }
}

TEST(CollisionScanTest, FramesCollideAtTheirOwnPositions) {
    // Two frames of 4 x 4 side by side; only frame 1 is solid, at its top-left pixel.
    Sprite strip(8, 4, 16, 16);
    strip.Set(4, 0, 255);
    const Sprite dot = Opaque(1, 1, 16, 16);
    EXPECT_TRUE(CollideFrames(strip, 4, 4, 1, 50, 60, dot, 0, 0, 0, 50, 60));
    EXPECT_FALSE(CollideFrames(strip, 4, 4, 0, 50, 60, dot, 0, 0, 0, 50, 60));
    // Frame width 0 is the whole image, as the sprite test sees it.
    EXPECT_EQ(CollideFrames(strip, 0, 0, 7, 50, 60, dot, 0, 0, 0, 54, 60),
              Collide(strip, 50, 60, dot, 54, 60));
    EXPECT_TRUE(CollideFrames(strip, 0, 0, 7, 50, 60, dot, 0, 0, 0, 54, 60));
    // Frames outside the image, and frame numbers at the integer limits, read nothing outside the masks.
    for (const int frame : {-1, -7, 2, 100, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(CollideFrames(strip, 4, 4, frame, 50, 60, dot, 0, 0, 0, 50, 60)) << frame;
    EXPECT_FALSE(CollideFrames(strip, -1, 4, INT32_MIN, 50, 60, dot, 0, 0, 0, 50, 60));
}

TEST(CollisionScanTest, ImagesLargerThanTheirMaskCountOnlyWhatTheMaskHolds) {
    // A solid 4 x 4 mask between solid guard bytes that no test may read: a
    // read outside the mask would report a hit.
    std::vector<std::uint8_t> block(4096 + 16 + 4096, 255);
    const CollisionImage big = {block.data() + 4096, 4, 4, 40, 40};
    const Sprite dot = Opaque(1, 1, 16, 16);
    // The mask's rows are the image's bottom rows 36 to 39, its columns 0 to 3.
    auto hit = [&](int x, int y) {
        const ScreenRect area = IntersectBoxes(0, 0, 40, 40, x, y, 1, 1);
        return MasksOverlap(area, big, 0, 0, dot.Image(), x, y);
    };
    EXPECT_FALSE(hit(20, 20));
    EXPECT_FALSE(hit(39, 39));
    EXPECT_FALSE(hit(2, 35));
    EXPECT_FALSE(hit(4, 37));
    EXPECT_TRUE(hit(2, 36));
    EXPECT_TRUE(hit(3, 39));
    EXPECT_TRUE(hit(0, 36));
}

// Random masks and placements against a search of every shared pixel.
TEST(CollisionScanTest, AgreesWithABruteForceSearch) {
    std::mt19937 random(20261215);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int hits = 0;
    for (int round = 0; round < 3000; ++round) {
        const int w1 = uniform(1, 24), h1 = uniform(1, 24), w2 = uniform(1, 24), h2 = uniform(1, 24);
        Sprite a(w1, h1, 32, 32);
        Sprite b(w2, h2, 32, 32);
        const int density = uniform(1, 60);
        for (int r = 0; r < h1; ++r)
            for (int c = 0; c < w1; ++c) a.Set(c, r, uniform(0, 99) < density ? uniform(1, 255) : 0);
        for (int r = 0; r < h2; ++r)
            for (int c = 0; c < w2; ++c) b.Set(c, r, uniform(0, 99) < density ? uniform(1, 255) : 0);
        const int x1 = uniform(-20, 20), y1 = uniform(-20, 20), x2 = uniform(-20, 20), y2 = uniform(-20, 20);
        bool expected = false;
        for (int y = -60; y < 60 && !expected; ++y)
            for (int x = -60; x < 60 && !expected; ++x) {
                const int c1 = x - x1, r1 = y - y1, c2 = x - x2, r2 = y - y2;
                expected = c1 >= 0 && c1 < w1 && r1 >= 0 && r1 < h1 && c2 >= 0 && c2 < w2 && r2 >= 0 &&
                           r2 < h2 && a.Solid(c1, r1) && b.Solid(c2, r2);
            }
        hits += expected;
        ASSERT_EQ(Collide(a, x1, y1, b, x2, y2), expected)
            << "round " << round << ": " << w1 << "x" << h1 << " at " << x1 << "," << y1 << " and " << w2
            << "x" << h2 << " at " << x2 << "," << y2;
    }
    // Both outcomes were met often enough for the comparison to mean something.
    EXPECT_GT(hits, 300);
    EXPECT_LT(hits, 2700);
}

}  // namespace
