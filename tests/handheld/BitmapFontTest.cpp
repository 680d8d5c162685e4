// Bitmap fonts: the grid cut of font pictures and text drawing.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "SpritePictures.h"
#include "gfx2d/media/BuiltinFont.h"
#include "handheld/BitmapFont.h"

namespace {

using qvxtest::OpenScreen;
using qvxtest::Rgba;

// Cuts generated pictures into glyphs and draws text with them on the fixture's screen. The cut
// tests call FromImage and compare glyph count, size and pixels with what the picture should give.
// Most drawing tests take their font from NumberedFont, whose glyphs each have their own colour,
// so one pixel of the back buffer tells which glyph landed there. The last test loads over a
// filled font, to see that a failed load empties it.
struct GridCase {
    std::int32_t width, height;
    std::int32_t count;
    std::int16_t glyphWidth, glyphHeight;
};

TEST(BitmapFontCut, GridFollowsThePictureShape) {
    // Sixteen glyphs make a row, so a glyph's width is the picture's divided by 16, rounded down:
    // 130 gives 8 and 10 gives 0. The pictures here that are taller than wide give 256 glyphs in
    // 16 rows, the others 128 in 8 rows.
    const GridCase cases[] = {
        {128, 64, 128, 8, 8}, {128, 256, 256, 8, 16}, {256, 256, 128, 16, 32}, {10, 64, 256, 0, 4}, {130, 70, 128, 8, 8},
    };
    for (const GridCase& c : cases) {
        RgbaImage image;
        qvxtest::FillImage(image, c.width, c.height, [](int x, int y) { return qvxtest::CoordinateColour(x % 32, y % 64); });
        auto font = std::make_unique<BitmapFont>();
        EXPECT_EQ(font->FromImage(image), 1);
        EXPECT_EQ(font->glyphCount, c.count) << c.width << "x" << c.height;
        EXPECT_EQ(font->glyphWidth, c.glyphWidth);
        EXPECT_EQ(font->glyphHeight, c.glyphHeight);
        const SoftSprite& last = font->glyphs[c.count - 1];
        if (c.glyphWidth == 0) {
            EXPECT_TRUE(last.IsEmpty());
            continue;
        }
        ASSERT_EQ(last.width, c.glyphWidth);
        ASSERT_EQ(last.height, c.glyphHeight);
        // The last glyph's first pixel is the picture's pixel at its cell.
        const int x = 15 * c.glyphWidth, y = (c.count / 16 - 1) * c.glyphHeight;
        // The last glyph sits in column 15 of the bottom row. For the 128x256 picture that is
        // pixel (120, 240), which has the colour of (24, 48) because the pattern repeats.
        EXPECT_EQ(last.pixels[0], qvxtest::Coordinate565(x % 32, y % 64));
    }
}

TEST(BitmapFontCut, BuiltinPictureGivesGlyphsWithHoles) {
    RgbaImage image;
    BuildBuiltinFontImage(image);
    auto font = std::make_unique<BitmapFont>();
    font->FromImage(image);
    EXPECT_EQ(font->glyphCount, 128);
    EXPECT_EQ(font->glyphWidth, 8);
    const SoftSprite& a = font->glyphs['A'];
    EXPECT_EQ(a.hasTransparency, 1);
    EXPECT_EQ(a.key, 0);
    // White strokes, the (8, 8, 8) border and key-coloured holes.
    EXPECT_GT(std::count(a.pixels, a.pixels + 64, 0xFFFF), 0);
    EXPECT_GT(std::count(a.pixels, a.pixels + 64, RgbToRgb565(8, 8, 8)), 0);
    EXPECT_GT(std::count(a.pixels, a.pixels + 64, 0), 0);
    EXPECT_TRUE(font->glyphs[5].hasTransparency);
}

// Each glyph i is filled with its own colour 0x0100 + i.
std::unique_ptr<BitmapFont> NumberedFont(std::int32_t glyphSide, std::int32_t rows) {
    RgbaImage image;
    qvxtest::FillImage(image, 16 * glyphSide, rows * glyphSide, [=](int x, int y) {
        const int i = (y / glyphSide) * 16 + x / glyphSide;
        // Green carries i modulo 64 and blue i / 64 plus one, in steps that 16-bit colour keeps,
        // so the glyphs differ and none is black like the empty screen. Glyph 65 gets green 4 and
        // blue 16.
        return Rgba{0, std::uint8_t(i * 4 % 256), std::uint8_t(8 * (i / 64) + 8), 255};
    });
    auto font = std::make_unique<BitmapFont>();
    font->FromImage(image);
    return font;
}

TEST_F(OpenScreen, TextAdvancesByTheGlyphWidth) {
    auto font = NumberedFont(8, 8);
    font->DrawText("AB", 10, 20);
    EXPECT_EQ(Pixel(10, 20), font->glyphs[65].pixels[0]);
    EXPECT_EQ(Pixel(17, 27), font->glyphs[65].pixels[0]);
    EXPECT_EQ(Pixel(18, 20), font->glyphs[66].pixels[0]);
    EXPECT_EQ(Pixel(26, 20), 0);
    EXPECT_EQ(Pixel(10, 28), 0);
}

TEST_F(OpenScreen, CodesWrapAroundTheGlyphCount) {
    auto font = NumberedFont(8, 8);
    const char text[] = {char(200), '\n', 0, 'A', 0};
    font->DrawText(text, 0, 0);
    // Code 200 less the 128 glyphs gives glyph 72, and the newline draws glyph 10 instead of
    // starting a new line.
    EXPECT_EQ(Pixel(0, 0), font->glyphs[72].pixels[0]);
    EXPECT_EQ(Pixel(8, 0), font->glyphs[10].pixels[0]);
    EXPECT_EQ(Pixel(16, 0), 0);  // the text ended at its NUL
}

TEST_F(OpenScreen, AFontWithoutWidthDrawsNothing) {
    RgbaImage image;
    qvxtest::FillImage(image, 10, 8, [](int, int) { return Rgba{255, 255, 255, 255}; });
    auto font = std::make_unique<BitmapFont>();
    font->FromImage(image);
    font->DrawText("ABC", 0, 0);
    EXPECT_EQ(std::count(TheScreen.backBuffer, TheScreen.backBuffer + 76800, 0), 76800);
}

TEST(BitmapFontFile, AMissingFileLeavesTheFontEmpty) {
    auto font = NumberedFont(8, 8);
    EXPECT_EQ(font->LoadFromFile("no-such-font.png", 0), 0);
    EXPECT_EQ(font->glyphWidth, 0);
    for (const SoftSprite& glyph : font->glyphs) EXPECT_TRUE(glyph.IsEmpty());
}

}  // namespace
