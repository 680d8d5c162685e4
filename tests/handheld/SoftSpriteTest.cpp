// Software sprites on the open screen: conversion, clipped, keyed, blended
// and stretched copies, turning, grabbing and the sine they turn with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ScreenFixture.h"
#include "SpritePictures.h"
#include "softrender/SoftGlState.h"

namespace {

using qvxtest::Coordinate565;
using qvxtest::MakeSprite;
using qvxtest::OpenScreen;
using qvxtest::Rgba;

// Builds small sprites whose colours tell their source position, runs one sprite operation and
// checks which source pixel reached which place. A sprite carries its pixels, a key colour that
// stands for holes, a flag per row and a flag for the whole sprite, and the copies rely on these
// agreeing. Tests that draw use the OpenScreen fixture and the shared TheScreen, whose viewport
// shifts and cuts what they draw, whereas conversion, turning and transposing work on sprites
// alone. Turning takes its angles from FastSineDegrees, which returns 16.16 fixed-point values and
// has tests of its own.
void SetViewport(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    TheScreen.viewportX = x;
    TheScreen.viewportY = y;
    TheScreen.viewportWidth = w;
    TheScreen.viewportHeight = h;
}

TEST(SoftSpriteConvert, AlphaAboveFourIsOpaque) {
    SoftSprite sprite;
    // Row 1 gets the alphas 4, 5 and 6, so the limit falls between its first two pixels, while row
    // 0 is opaque throughout.
    MakeSprite(sprite, 3, 2, [](int x, int y) { return Rgba{255, 255, 255, std::uint8_t(y == 1 ? 4 + x : 255)}; });
    ASSERT_FALSE(sprite.IsEmpty());
    EXPECT_EQ(sprite.hasTransparency, 1);
    EXPECT_EQ(sprite.key, 0xF810);
    EXPECT_EQ(sprite.pixels[3], 0xF810);  // alpha 4
    EXPECT_EQ(sprite.pixels[4], 0xFFFF);  // alpha 5
    EXPECT_EQ(sprite.rowFlags[0], 0);
    EXPECT_EQ(sprite.rowFlags[1], 1);

    // Refilling the same sprite must undo the earlier transparency. An opaque sprite carries
    // 0xFFFF as its key, which is also the value of a white pixel.
    MakeSprite(sprite, 3, 2);
    EXPECT_EQ(sprite.hasTransparency, 0);
    EXPECT_EQ(sprite.key, 0xFFFF);
    EXPECT_EQ(sprite.pixels[5], Coordinate565(2, 1));
}

TEST(SoftSpriteConvert, RegionIsLoweredToTheImage) {
    RgbaImage image;
    qvxtest::FillImage(image, 6, 4, qvxtest::CoordinateColour);
    // The fields are left, right, top and bottom, and the edges belong to the region. In the 6 x 4
    // image right drops from 10 to 5, which gives a width of 5 - 2 + 1 = 4. The caller's own
    // region is changed.
    ImageRegion region{2, 10, 1, 9};
    SoftSprite sprite;
    sprite.FromImage(image, 0x8000FF, &region);
    EXPECT_EQ(region.right, 5);
    EXPECT_EQ(region.bottom, 3);
    ASSERT_EQ(sprite.width, 4);
    ASSERT_EQ(sprite.height, 3);
    EXPECT_EQ(sprite.pixels[0], Coordinate565(2, 1));
    // Right lies left of left, so there is no column to take and the sprite ends up empty,
    // although it held pixels before.
    ImageRegion none{3, 2, 0, 0};
    sprite.FromImage(image, 0x8000FF, &none);
    EXPECT_TRUE(sprite.IsEmpty());
    // Left of the image its first pixel is read.
    ImageRegion left{-2, 0, 0, 0};
    sprite.FromImage(image, 0x8000FF, &left);
    ASSERT_EQ(sprite.width, 3);
    EXPECT_EQ(sprite.pixels[0], Coordinate565(0, 0));
    EXPECT_EQ(sprite.pixels[2], Coordinate565(0, 0));
    RgbaImage empty;
    // Lowering right to the last column of an image without columns gives -1, and -4 to -1 would
    // still count as four columns. The size alone does not reveal that there is nothing to read.
    ImageRegion outside{-4, 3, -4, 3};
    sprite.FromImage(empty, 0x8000FF, &outside);
    EXPECT_TRUE(sprite.IsEmpty());
}

TEST_F(OpenScreen, BlitClipsAtTheViewportCorner) {
    SetViewport(2, 1, 10, 6);
    SoftSprite sprite;
    MakeSprite(sprite, 4, 3);
    // One column and one row fall outside the viewport, so sprite pixel (1, 1) is the first
    // visible one. It appears at the viewport's corner, screen (2, 1).
    sprite.Blit(-1, -1, 0, 0, 4, 3);
    EXPECT_EQ(Pixel(2, 1), Coordinate565(1, 1));
    EXPECT_EQ(Pixel(4, 2), Coordinate565(3, 2));
    EXPECT_EQ(Pixel(1, 1), 0);
    EXPECT_EQ(Pixel(2, 0), 0);
    EXPECT_EQ(Pixel(5, 2), 0);
}

// Source corners outside the sprite, as negative frame numbers give, read
// only the sprite's own pixels.
TEST_F(OpenScreen, BlitKeepsToTheSprite) {
    SoftSprite sprite;
    MakeSprite(sprite, 4, 3);
    // The last two arguments are the far source corner, not a size: the source runs from -2 to 1
    // across and from -1 to 1 down. Sprite pixel (0, 0) keeps its distance from the start and
    // lands at (10 + 2, 10 + 1).
    sprite.Blit(10, 10, -2, -1, 2, 2);
    EXPECT_EQ(Pixel(12, 11), Coordinate565(0, 0));
    EXPECT_EQ(Pixel(13, 12), Coordinate565(1, 1));
    EXPECT_EQ(Pixel(11, 11), 0);
    EXPECT_EQ(Pixel(14, 12), 0);
}

// A row's flag decides whether the copy looks for key pixels at all. Whoever writes a key pixel
// into a sprite by hand must set that row's flag, or the key colour becomes visible.
TEST_F(OpenScreen, KeyPixelsShowOnlyInUnflaggedRows) {
    SoftSprite sprite;
    MakeSprite(sprite, 2, 2, [](int x, int y) { return x == 0 && y == 0 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255}; });
    sprite.pixels[3] = sprite.key;  // a key pixel in the row without a flag
    TheScreen.clearColour = 0x1234;
    TheScreen.Clear();
    sprite.Blit(0, 0, 0, 0, 2, 2);
    EXPECT_EQ(Pixel(0, 0), 0x1234);
    EXPECT_EQ(Pixel(1, 0), 0xFFFF);
    EXPECT_EQ(Pixel(1, 1), 0xF810);
    TheScreen.Clear();
    TheScreen.SetBlendMode(255);
    sprite.Blit(0, 0, 0, 0, 2, 2);
    EXPECT_EQ(Pixel(0, 0), 0x1234);
    // At 255 the key pixel's fields 31, 0, 16 shrink to 30, 0, 15. Added to 2, 17, 20 they give
    // 32, 17, 35, and red and blue stop at 31.
    EXPECT_EQ(Pixel(1, 1), 0xFA3F);  // additive: the key pixel added to 0x1234
}

// The screen's blend functions, handed on under another name: the copies and
// fills cannot recognise them and call them per pixel.
void CalledTranslucent(std::uint16_t* pixel, std::uint32_t colour) { SoftScreen::WritePixelTranslucent(pixel, colour); }
void CalledAdditive(std::uint16_t* pixel, std::uint32_t colour) { SoftScreen::WritePixelAdditive(pixel, colour); }

// Blended copies and fills blend the screen's own two modes in place: the
// pictures must be those of calling the same functions pixel by pixel.
TEST_F(OpenScreen, BlendedCopiesAndFillsDrawAsTheirWriteFunctions) {
    SoftSprite sprite;
    MakeSprite(sprite, 24, 20, [](int x, int y) {
        return (x + y) % 7 == 0 ? Rgba{0, 0, 0, 0} : Rgba{std::uint8_t(x * 11), std::uint8_t(y * 13), std::uint8_t(x * y), 255};
    });
    // Draws the same three pictures and returns the whole back buffer, so stray pixels count as
    // well. With a null argument the write function chosen by SetBlendMode stays in use.
    const auto draw = [&](PixelWriteFunc called) {
        for (std::int32_t i = 0; i < 76800; ++i) TheScreen.backBuffer[i] = static_cast<std::uint16_t>(0x9E37 * i + 0x2B5);
        // Replaces the function only, after SetBlendMode has run, so the wrapper blends with the
        // same amount as the direct path.
        if (called != nullptr) TheScreen.pixelWrite = called;
        sprite.Blit(3, 2, 0, 0, 24, 20);
        sprite.BlitStretched(40, 5, 77, 38);
        TheScreen.FillRect(10, 30, 50, 9, 0xA5C3);
        return std::vector<std::uint16_t>(TheScreen.backBuffer, TheScreen.backBuffer + 76800);
    };
    // Zero is left out because it means a plain write and belongs to neither blend.
    for (const std::int32_t amount : {-255, -200, -128, -77, -1, 1, 77, 128, 255}) {
        TheScreen.SetBlendMode(amount);
        const auto inPlace = draw(nullptr);
        EXPECT_EQ(inPlace, draw(amount < 0 ? &CalledTranslucent : &CalledAdditive)) << amount;
    }
}

// The same functions, told to SoftGl when the screen binds its buffers, are
// what its blended spans draw in a loop of their own.
TEST_F(OpenScreen, SoftGlKnowsTheScreensBlends) {
    EXPECT_EQ(SoftGlState.knownBlends.translucent, &SoftScreen::WritePixelTranslucent);
    EXPECT_EQ(SoftGlState.knownBlends.additive, &SoftScreen::WritePixelAdditive);
    // SoftGl keeps the address of the amount, not its value, so a later SetBlendMode takes effect
    // without binding the buffers again.
    EXPECT_EQ(SoftGlState.knownBlends.amount, &TheScreen.blendAmount);
}

TEST_F(OpenScreen, StretchSamplesInSixteenSixteenSteps) {
    SoftSprite sprite;
    MakeSprite(sprite, 4, 2);
    sprite.BlitStretched(0, 0, 3, 3);
    // The column step is 4 * 65536 / 3 = 87381, so the positions 0, 87381 and 174762 name columns
    // 0, 1 and 2. The row step is 43690, and 0, 43690 and 87380 name rows 0, 0 and 1.
    const int columns[3] = {0, 1, 2}, rows[3] = {0, 0, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Pixel(i, j), Coordinate565(columns[i], rows[j])) << i << "," << j;
    }
    EXPECT_EQ(Pixel(3, 0), 0);
    EXPECT_EQ(Pixel(0, 3), 0);
}

TEST_F(OpenScreen, StretchOrdersItsCorners) {
    SoftSprite sprite;
    MakeSprite(sprite, 4, 2);
    sprite.BlitStretched(0, 0, 8, 4);
    const std::vector<std::uint16_t> forward(TheScreen.backBuffer, TheScreen.backBuffer + 76800);
    TheScreen.Clear();
    // Swapped corners describe the same rectangle and must not mirror the picture.
    sprite.BlitStretched(8, 4, 0, 0);
    EXPECT_TRUE(std::equal(forward.begin(), forward.end(), TheScreen.backBuffer));
    TheScreen.Clear();
    // A rectangle without width, and then one without height, draws nothing. A step computed from
    // such a size would divide by zero.
    sprite.BlitStretched(0, 0, 0, 4);
    sprite.BlitStretched(0, 5, 8, 5);
    EXPECT_EQ(std::count(TheScreen.backBuffer, TheScreen.backBuffer + 76800, 0), 76800);
}

// The white pixel equals the 0xFFFF key of an opaque sprite, so the blended stretch takes it for a
// hole. The blue one is added at 255: 31 * 255 / 256 = 30, or 0x1E.
TEST_F(OpenScreen, BlendedStretchLeavesOutWhiteOfAnOpaqueSprite) {
    SoftSprite sprite;
    MakeSprite(sprite, 2, 1, [](int x, int) { return x == 0 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 248, 255}; });
    ASSERT_EQ(sprite.hasTransparency, 0);
    TheScreen.SetBlendMode(255);
    sprite.BlitStretched(0, 0, 2, 1);
    EXPECT_EQ(Pixel(0, 0), 0);
    EXPECT_EQ(Pixel(1, 0), 0x001E);
}

TEST_F(OpenScreen, ClippedStretchKeepsItsSampling) {
    SetViewport(0, 0, 2, 2);
    SoftSprite sprite;
    MakeSprite(sprite, 4, 4);
    // Cutting must move the sampling start along with the edge. Rectangle columns 4 and 5 both
    // name source column 2, whereas a stretch begun afresh at the viewport would show column 0.
    sprite.BlitStretched(-4, -4, 4, 4);  // 2x: target (0, 0) is rectangle column 4
    EXPECT_EQ(Pixel(0, 0), Coordinate565(2, 2));
    EXPECT_EQ(Pixel(1, 1), Coordinate565(2, 2));
    EXPECT_EQ(Pixel(2, 0), 0);
}

TEST(SoftSpriteRotate, ZeroDegreesCentresThePicture) {
    SoftSprite sprite, work;
    MakeSprite(sprite, 6, 4);
    sprite.RotateZoomInto(0, work);
    ASSERT_EQ(work.width, 8);
    // The work sprite is square so that one size fits every angle. Both sizes tested here match
    // the longer side times the square root of two, cut to a whole number: 6 gives 8 and 13 gives
    // 18.
    ASSERT_EQ(work.height, 8);
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            // The two centres are laid over each other: column i comes from i - 4 + 3 and row j
            // from j - 4 + 2. Columns 0 and 7 therefore hold the key in each row, which is why all
            // row flags are 1.
            const bool inside = i >= 1 && i <= 6 && j >= 2 && j <= 5;
            EXPECT_EQ(work.pixels[j * 8 + i], inside ? Coordinate565(i - 1, j - 2) : sprite.key) << i << "," << j;
        }
        EXPECT_EQ(work.rowFlags[j], 1);
    }
    EXPECT_EQ(work.hasTransparency, 1);
}

TEST(SoftSpriteRotate, QuarterTurnPutsTheTopRowOnTheLeft) {
    SoftSprite sprite, work, again;
    MakeSprite(sprite, 6, 4);
    sprite.RotateZoomInto(90, work);
    // The source's top row, read from the bottom, fills a left column.
    std::vector<std::uint16_t> topRow;
    for (int x = 5; x >= 0; --x) topRow.push_back(Coordinate565(x, 0));
    bool found = false;
    for (int i = 0; i < 8 && !found; ++i) {
        // The search leaves the exact position open but stops where six more rows would pass the
        // bottom of the 8 x 8 picture.
        for (int j = 0; j + 6 <= 8 && !found; ++j) {
            bool match = true;
            for (int k = 0; k < 6; ++k) match = match && work.pixels[(j + k) * 8 + i] == topRow[k];
            if (match) {
                found = true;
                // Nothing but key may lie to the left of the column found, which proves that it is
                // the picture's left edge and not a column inside it.
                for (int left = 0; left < i; ++left) EXPECT_EQ(work.pixels[(j + 2) * 8 + left], sprite.key);
            }
        }
    }
    EXPECT_TRUE(found);
    sprite.RotateZoomInto(450, again);
    EXPECT_TRUE(std::equal(work.pixels, work.pixels + 64, again.pixels));
}

// Every pixel of the turned sprite comes from the source pixel that the
// turn by the fast sine names, the products floored in 64 bits.
TEST(SoftSpriteRotate, EveryPixelComesFromTheTurnedPosition) {
    SoftSprite sprite, work;
    MakeSprite(sprite, 13, 7);
    // Integer division rounds towards zero, so negative values need their own branch: -1 gives
    // -(65536 / 65536) = -1, as a floor must, where plain division would give 0.
    const auto floorShift = [](std::int64_t v) { return v >= 0 ? v / 65536 : -((-v + 65535) / 65536); };
    // One angle from each quarter of the turn, then a negative one and one of more than two full
    // turns.
    for (const float angle : {17.0f, 135.0f, 200.0f, 313.5f, -47.0f, 1000.0f}) {
        sprite.RotateZoomInto(angle, work);
        ASSERT_EQ(work.width, 18) << angle;
        const std::int64_t s = FastSineDegrees(angle), c = FastSineDegrees(angle + 90.0f);
        for (int j = 0; j < 18; ++j) {
            bool keyed = false;
            for (int i = 0; i < 18; ++i) {
                // Each product is floored before the subtraction, and the order matters. For 0 and
                // a half, the separate floors give 0 - 0 = 0, but the floor of the difference is
                // -1. The 9, 6 and 3 are half the sizes 18, 13 and 7.
                const std::int64_t sx = floorShift((i - 9) * c) + 6 - floorShift((j - 9) * s);
                const std::int64_t sy = floorShift((i - 9) * s) + floorShift((j - 9) * c) + 3;
                const bool inside = sx >= 0 && sx < 13 && sy >= 0 && sy < 7;
                const std::uint16_t expected = inside ? sprite.pixels[sy * 13 + sx] : sprite.key;
                ASSERT_EQ(work.pixels[j * 18 + i], expected) << angle << ": " << i << "," << j;
                keyed = keyed || expected == sprite.key;
            }
            // A row with a key pixel must carry its flag. The reverse is not demanded, so a
            // flagged row without holes is accepted.
            if (keyed) {
                EXPECT_EQ(work.rowFlags[j], 1) << angle << ": row " << j;
            }
        }
    }
}

TEST(SoftSpriteRotate, TheWorkSpriteOnlyGrows) {
    SoftSprite big, small, work;
    MakeSprite(big, 20, 20);
    MakeSprite(small, 6, 4);
    big.RotateZoomInto(30, work);
    const std::uint16_t* buffer = work.pixels;
    small.RotateZoomInto(30, work);
    // The smaller picture reuses the larger buffer. Width and height thus describe the current
    // picture and say nothing about how much memory the sprite holds.
    EXPECT_EQ(work.pixels, buffer);
    EXPECT_EQ(work.width, 8);
}

TEST(FastSine, StaysNearTheLibrarySineOverAFullTurn) {
    EXPECT_EQ(FastSineDegrees(90), 65536);
    EXPECT_EQ(FastSineDegrees(0), 0);
    double worst = 0;
    // Counting whole tenths keeps rounding errors from adding up over the 7201 angles.
    for (int tenth = -3600; tenth <= 3600; ++tenth) {
        const float d = tenth / 10.0f;
        const double error = std::fabs(FastSineDegrees(d) / 65536.0 - std::sin(double(d) * M_PI / 180.0));
        worst = std::max(worst, error);
    }
    // The parabola with one correction step stays within 0.0012 of the sine.
    EXPECT_LT(worst, 0.0012);
}

TEST(FastSine, ReducesAnyAngleInBoundedSteps) {
    EXPECT_EQ(FastSineDegrees(450), FastSineDegrees(90));
    EXPECT_EQ(FastSineDegrees(-270), FastSineDegrees(90));
    EXPECT_EQ(FastSineDegrees(720 + 30), FastSineDegrees(30));
    // Taking off 360 in a loop would never end for these: near 1e20 neighbouring floats are about
    // 8.8e12 apart, so the subtraction changes nothing. Infinity does not shrink at all, and
    // comparisons with NaN are false.
    const float huge[] = {1e20f, -1e20f, 3.4e38f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const float d : huge) {
        const std::int32_t s = FastSineDegrees(d);
        // The margin of 100 lets the approximation pass 1.0 slightly, but a wildly wrong result
        // from a failed reduction is caught.
        EXPECT_LE(std::abs(s), 65536 + 100) << d;
    }
    EXPECT_EQ(FastSineDegrees(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(OpenScreen, GrabCutAtTheViewportIsKeyed) {
    SetViewport(0, 0, 10, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) Pixel(x, y) = Coordinate565(x, y);
    }
    SoftSprite grab;
    // The far corner is left out, giving 4 x 3 pixels, of which columns 8 and 9 and rows 4 and 5
    // lie in the viewport. The key argument has red in its low byte: 0xFF, 0x00 and 0x80 become
    // the fields 31, 0 and 16, or 0xF810.
    grab.GrabFromScreen(8, 4, 12, 7, 0x8000FF);
    ASSERT_EQ(grab.width, 4);
    ASSERT_EQ(grab.height, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const bool visible = c < 2 && r < 2;
            EXPECT_EQ(grab.pixels[r * 4 + c], visible ? Coordinate565(8 + c, 4 + r) : 0xF810) << c << "," << r;
        }
        EXPECT_EQ(grab.rowFlags[r], 1);
    }
    EXPECT_EQ(grab.hasTransparency, 1);

    // With the corners reversed the size is their distance, 3 x 2, but the grab still starts at
    // the corner given first and reads on to (7, 4). Everything is visible, so the transparency of
    // the previous grab must be gone.
    grab.GrabFromScreen(5, 3, 2, 1, 0x8000FF);
    ASSERT_EQ(grab.width, 3);
    ASSERT_EQ(grab.height, 2);
    EXPECT_EQ(grab.pixels[0], Coordinate565(5, 3));
    EXPECT_EQ(grab.pixels[5], Coordinate565(7, 4));
    EXPECT_EQ(grab.hasTransparency, 0);
    EXPECT_EQ(grab.key, 0xFFFF);

    // Reaches one pixel past the viewport on each side, so a frame of key pixels surrounds the 10
    // x 6 picture.
    grab.GrabFromScreen(-1, -1, 11, 7, 0x8000FF);
    ASSERT_EQ(grab.width, 12);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 12; ++c) {
            const bool inside = c >= 1 && c <= 10 && r >= 1 && r <= 6;
            EXPECT_EQ(grab.pixels[r * 12 + c], inside ? Coordinate565(c - 1, r - 1) : 0xF810);
        }
    }
}

// A grab wholly outside the viewport keeps its size and no pixels; every
// later operation takes it as empty.
TEST_F(OpenScreen, AnEmptyGrabIsHandledEverywhere) {
    SetViewport(0, 0, 10, 6);
    SoftSprite grab, other, work;
    grab.GrabFromScreen(20, 0, 30, 5, 0);
    EXPECT_TRUE(grab.IsEmpty());
    // Width stays 10 without any pixels behind it, so code that is about to read pixels has to ask
    // IsEmpty rather than look at the size.
    EXPECT_EQ(grab.width, 10);
    MakeSprite(other, 4, 4);
    TheScreen.clearColour = 0x0101;
    TheScreen.Clear();
    grab.Blit(0, 0, 0, 0, 10, 5);
    grab.BlitStretched(0, 0, 50, 50);
    grab.CopyToScreen();
    EXPECT_EQ(std::count(TheScreen.backBuffer, TheScreen.backBuffer + 76800, 0x0101), 76800);
    grab.RotateZoomInto(45, work);
    // The result of turning nothing is an empty work sprite, which a caller can pass on to the
    // copies like any other.
    EXPECT_TRUE(work.IsEmpty());
    EXPECT_EQ(grab.TestCollision(0, 0, other, 0, 0), 0);
    EXPECT_EQ(other.TestCollision(0, 0, grab, 0, 0), 0);
    EXPECT_EQ(grab.WriteBmp("empty.bmp"), 0);
    SoftSprite copy;
    copy.CopyFrom(grab);
    EXPECT_TRUE(copy.IsEmpty());
    // Exchanging rows and columns must also cope with missing pixels.
    grab.Transpose();
    EXPECT_TRUE(grab.IsEmpty());
}

TEST_F(OpenScreen, BackgroundCopy) {
    SoftSprite background, small;
    MakeSprite(background, 320, 240, [](int x, int y) { return Rgba{std::uint8_t(x), std::uint8_t(y), 0, 255}; });
    SetViewport(50, 50, 10, 10);
    // A picture of the full screen size is copied whole, past the small viewport set above. The 2
    // x 1 sprite further down is placed at the viewport's corner instead, and its key pixel is
    // left out.
    background.CopyToScreen();
    EXPECT_TRUE(std::equal(background.pixels, background.pixels + 76800, TheScreen.backBuffer));
    TheScreen.Clear();
    MakeSprite(small, 2, 1, [](int x, int) { return x == 0 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, 255}; });
    small.CopyToScreen();
    EXPECT_EQ(Pixel(50, 50), 0);
    EXPECT_EQ(Pixel(51, 50), 0xFFFF);
}

TEST(SoftSpriteCopies, TransposeAndCopy) {
    SoftSprite sprite, copy;
    MakeSprite(sprite, 3, 2, [](int x, int y) { return x == 2 && y == 0 ? Rgba{0, 0, 0, 0} : qvxtest::CoordinateColour(x, y); });
    copy.CopyFrom(sprite);
    EXPECT_TRUE(std::equal(sprite.pixels, sprite.pixels + 6, copy.pixels));
    EXPECT_EQ(copy.key, sprite.key);
    EXPECT_EQ(copy.rowFlags[0], 1);
    copy.Transpose();
    ASSERT_EQ(copy.width, 2);
    ASSERT_EQ(copy.height, 3);
    // Column and row change places: source (1, 0) is now in column 0 of row 1, in rows that are
    // two pixels wide.
    EXPECT_EQ(copy.pixels[1 * 2 + 0], Coordinate565(1, 0));
    EXPECT_EQ(copy.pixels[0 * 2 + 1], Coordinate565(0, 1));
    // The flags belong to rows, so they must be worked out anew. The hole at (2, 0) moves to (0,
    // 2), and the flag moves from row 0 to row 2.
    EXPECT_EQ(copy.rowFlags[0], 0);
    EXPECT_EQ(copy.rowFlags[2], 1);
}

TEST(SoftSpriteCopies, CrossPicture) {
    SoftSprite cross;
    cross.MakeCrossImage();
    ASSERT_EQ(cross.width, 14);
    EXPECT_EQ(cross.hasTransparency, 0);
    // Counting over all 14 * 14 = 196 pixels catches missing or extra white ones that the two
    // single checks below would not notice.
    EXPECT_EQ(std::count(cross.pixels, cross.pixels + 196, 0xFFFF), 17);
    EXPECT_EQ(cross.pixels[4 * 14 + 10], 0xFFFF);
    EXPECT_EQ(cross.pixels[0], 0x001F);
}

}  // namespace
