// The GP2X's software screen on the stand-in: the page flip under Present,
// the clear, fills and sprite copies through the blitter, against a plain
// per-pixel model of the pictures; drawing that blends or goes off the
// screen by the processor; the display start's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "Gp2xTestSupport.h"
#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xRegisters.h"
#include "gp2x/UpperMemoryPool.h"
#include "handheld/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "handheld/SoftSprite.h"
#include "handheld/UpperMemory.h"

namespace {

using Picture = std::vector<std::uint16_t>;
constexpr std::uint16_t kBefore = 0x0101;
constexpr std::uint16_t kKey = 0xF810;

// A sprite in the pool whose pixel (c, r) is r * 1000 + c + 1 (the key where
// keyed(c, r)).
void MakeSprite(SoftSprite& sprite, int width, int height, const std::function<bool(int, int)>& keyed = {}) {
    sprite.Clear();
    sprite.width = width;
    sprite.height = height;
    sprite.pixels = static_cast<std::uint16_t*>(UpperMalloc(std::size_t(width) * height * 2));
    sprite.rowFlags = static_cast<std::uint8_t*>(UpperCalloc(std::size_t(height)));
    ASSERT_NE(sprite.pixels, nullptr);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const bool key = keyed && keyed(c, r);
            sprite.pixels[r * width + c] = key ? kKey : static_cast<std::uint16_t>(r * 1000 + c + 1);
            if (key) sprite.rowFlags[r] = 1, sprite.hasTransparency = 1;
        }
    }
}

class Gp2xSoftScreen : public testing::Test {
protected:
    void SetUp() override {
        qvxtest::UseScratchConsole();
        ASSERT_TRUE(TheScreen.Open(320, 240, 0));
        std::fill_n(TheScreen.backBuffer, 320 * 240, kBefore);
    }
    void TearDown() override {
        sprite_.Clear();
        // Opaque drawing again, as a frame's end leaves it: the next test's
        // screen opens with whatever blend mode is set.
        TheScreen.SetBlendMode(0);
        TheScreen.Close();
    }
    static Picture Back() { return Picture(TheScreen.backBuffer, TheScreen.backBuffer + 320 * 240); }
    // The back page before the drawing with the pixels of (x, y, w, h) that
    // lie on the screen set by pixel(c, r), or left alone where it gives -1.
    static Picture Model(int x, int y, int w, int h, const std::function<int(int, int)>& pixel) {
        Picture picture(320 * 240, kBefore);
        for (int r = std::max(y, 0); r < std::min(y + h, 240); ++r)
            for (int c = std::max(x, 0); c < std::min(x + w, 320); ++c)
                if (const int p = pixel(c, r); p >= 0) picture[r * 320 + c] = static_cast<std::uint16_t>(p);
        return picture;
    }
    // The sprite's pixel that lands at (c, r) when its source (0, 0) lies at (x, y).
    std::function<int(int, int)> SpriteAt(int x, int y) const {
        return [this, x, y](int c, int r) {
            const std::uint16_t p = sprite_.pixels[(r - y) * sprite_.width + (c - x)];
            return sprite_.hasTransparency != 0 && p == kKey ? -1 : int{p};
        };
    }

    SoftSprite sprite_;
};

TEST_F(Gp2xSoftScreen, PresentFlipsThePagesAndTwoBringBackTheFirst) {
    std::uint16_t* first = TheScreen.framebuffer;
    std::uint16_t* second = TheScreen.backBuffer;
    TheScreen.SetBlendMode(-100);
    TheScreen.Present();
    EXPECT_EQ(TheScreen.framebuffer, second);
    EXPECT_EQ(TheScreen.backBuffer, first);
    EXPECT_EQ(TheScreen.target, first);
    EXPECT_EQ(g_gp2xDisplay.backPagePhysical, kFirstPagePhysical);
    EXPECT_EQ(TheScreen.blendAmount, 0);
    EXPECT_EQ(TheScreen.pixelWrite, &SoftScreen::WritePixel);
    TheScreen.Present();
    EXPECT_EQ(TheScreen.framebuffer, first);
    EXPECT_EQ(TheScreen.target, second);
    EXPECT_EQ(g_gp2xDisplay.frontPagePhysical, kFirstPagePhysical);
    EXPECT_EQ(g_gp2xDisplay.backPagePhysical, kSecondPagePhysical);
    EXPECT_EQ(SimGp2xSocRegister(kDisplayHigh2), kFirstPagePhysical >> 16);
}

TEST_F(Gp2xSoftScreen, ClearFillsTheBackPageWithTheClearColour) {
    for (const std::uint16_t colour : {std::uint16_t{0}, std::uint16_t{0x1234}}) {
        TheScreen.clearColour = colour;
        TheScreen.Clear();
        EXPECT_EQ(Back(), Picture(320 * 240, colour)) << colour;
    }
    EXPECT_NE(SimGp2xBlitterRegister(kBlitControl), 0u);
}

TEST_F(Gp2xSoftScreen, FillsGoToTheBlitterClippedToTheViewport) {
    struct Case {
        int x, y, w, h;
        int left, top, right, bottom;  // the pixels filled
    } cases[] = {
        {10, 20, -5, 3, 5, 20, 10, 23},            // a negative width extends left
        {10, 20, 4, -3, 10, 17, 14, 20},           // a negative height extends up
        {-5, -5, 10, 10, 0, 0, 5, 5},              // cut at the top-left corner
        {315, 235, 100, 100, 315, 235, 320, 240},  // cut at the bottom-right corner
        {-2147483647, 0, 2147483647, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::fill_n(TheScreen.backBuffer, 320 * 240, kBefore);
        TheScreen.FillRect(c.x, c.y, c.w, c.h, 0xABCD);
        EXPECT_EQ(Back(),
                  Model(c.left, c.top, c.right - c.left, c.bottom - c.top, [](int, int) { return 0xABCD; }))
            << c.x << " " << c.y << " " << c.w << " " << c.h;
    }
}

TEST_F(Gp2xSoftScreen, ABlendedFillWritesEveryPixelThroughTheCallback) {
    static int calls = 0;
    calls = 0;
    TheScreen.blendAmount = 1;
    TheScreen.pixelWrite = [](std::uint16_t* pixel, std::uint32_t colour) {
        ++calls;
        *pixel = static_cast<std::uint16_t>(colour);
    };
    TheScreen.FillRect(-3, 10, 8, 4, 0x2222);
    EXPECT_EQ(calls, 5 * 4);
    EXPECT_EQ(Back(), Model(0, 10, 5, 4, [](int, int) { return 0x2222; }));
}

TEST_F(Gp2xSoftScreen, SpriteCopiesPutTheSourcePixelsInPlace) {
    MakeSprite(sprite_, 20, 10);
    sprite_.Blit(-3, 5, 0, 0, 20, 10);  // source column 3 at screen column 0
    EXPECT_EQ(Back(), Model(0, 5, 17, 10, SpriteAt(-3, 5)));
    EXPECT_EQ(TheScreen.backBuffer[5 * 320], sprite_.pixels[3]);

    std::fill_n(TheScreen.backBuffer, 320 * 240, kBefore);
    sprite_.Blit(310, 235, 2, 1, 30, 30);  // a source rectangle past the sprite, cut at the corner
    EXPECT_EQ(Back(), Model(310, 235, 10, 5, SpriteAt(308, 234)));
}

TEST_F(Gp2xSoftScreen, AKeyedCopyKeepsTheDestinationUnderEveryKeyPixel) {
    MakeSprite(sprite_, 16, 8, [](int c, int r) { return (c + r) % 3 == 0; });
    sprite_.rowFlags[2] = 0;  // the blitter keys every row, whatever the flags say
    sprite_.Blit(101, 50, 0, 0, 16, 8);
    EXPECT_EQ(Back(), Model(101, 50, 16, 8, SpriteAt(101, 50)));
}

TEST_F(Gp2xSoftScreen, RowsOfASpriteOfOddWidthAreReadWhereTheyStart) {
    MakeSprite(sprite_, 7, 5);
    sprite_.Blit(40, 30, 2, 1, 7, 5);  // row 1 starts in the middle of a word
    EXPECT_EQ(Back(), Model(40, 30, 5, 4, SpriteAt(38, 29)));
}

TEST_F(Gp2xSoftScreen, TheBackgroundCopyTakesTheTopLeftOfTheScreen) {
    MakeSprite(sprite_, 400, 300);
    sprite_.CopyToScreen();
    EXPECT_EQ(Back(), Model(0, 0, 320, 240, SpriteAt(0, 0)));
    MakeSprite(sprite_, 100, 50);
    std::fill_n(TheScreen.backBuffer, 320 * 240, kBefore);
    TheScreen.viewportWidth = TheScreen.viewportHeight = 10;  // the copy ignores the viewport
    sprite_.CopyToScreen();
    EXPECT_EQ(Back(), Model(0, 0, 100, 50, SpriteAt(0, 0)));
}

TEST_F(Gp2xSoftScreen, DrawingIntoAnotherTargetIsTheProcessors) {
    std::vector<std::uint16_t> block(40 * 30, 0x7777);
    TheScreen.SetTarget(block.data(), 40, 30);
    MakeSprite(sprite_, 8, 8, [](int c, int) { return c == 0; });
    TheScreen.FillRect(2, 3, 4, 5, 0x5555);
    sprite_.Blit(30, 25, 0, 0, 8, 8);
    EXPECT_EQ(Back(), Picture(320 * 240, kBefore));
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 40; ++c) {
            std::uint16_t expected = 0x7777;
            if (c >= 2 && c < 6 && r >= 3 && r < 8) expected = 0x5555;
            if (c > 30 && c < 38 && r >= 25) expected = sprite_.pixels[(r - 25) * 8 + (c - 30)];
            ASSERT_EQ(block[r * 40 + c], expected) << c << " " << r;
        }
    }
}

TEST(Gp2xSoftScreenStart, OnlyTheFramebuffersSizeOpens) {
    qvxtest::UseScratchConsole();
    const auto out = qvxtest::Capture([] { EXPECT_FALSE(TheScreen.Open(640, 480, 0)); });
    EXPECT_NE(out.out.find("320 x 240"), std::string::npos);
    EXPECT_FALSE(TheScreen.IsOpen());
}

TEST(Gp2xDisplayStart, AFailedMappingFailsTheStart) {
    qvxtest::UseScratchConsole();
    OpenGLCorvane display;
    SimGp2xFailMapAt(kGp2xBlitterRegisterAddress);
    EXPECT_EQ(display.OpenDisplay(nullptr, 320, 240, 0, 60, 0, 0), 0);
    SimGp2xFailMapAt(0);
    EXPECT_EQ(display.displayOpen, 0);
    EXPECT_FALSE(TheScreen.IsOpen());
    EXPECT_EQ(display.OpenDisplay(nullptr, 320, 240, 0, 0, 0, 0), 1);
    EXPECT_EQ(display.framePeriod, 2.0f);
    EXPECT_EQ(display.OpenDisplay(nullptr, 320, 240, 0, 60, 0, 0), 1);
    EXPECT_EQ(display.framePeriod, 1000.0f / 60.0f);
    EXPECT_EQ(display.displayOpen, 1);
    TheScreen.Close();
}

}  // namespace
