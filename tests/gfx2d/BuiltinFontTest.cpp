// The built-in font image: its cell layout, the glyph outline rule and the glyph table's shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "gfx2d/media/BuiltinFont.h"
#include "gfx2d/media/RgbaImage.h"

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;

enum class Shade { Clear, White, Grey, Other };

Shade ShadeAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels.get() + (y * kWidth + x) * 4;
    if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) return Shade::Clear;
    if (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255) return Shade::White;
    if (p[0] == 8 && p[1] == 8 && p[2] == 8 && p[3] == 255) return Shade::Grey;
    return Shade::Other;
}

bool Bit(std::uint32_t word, int c, int r) { return c >= 0 && c < 5 && r >= 0 && r < 6 && (word >> (5 * r + c)) & 1; }

class BuiltinFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildBuiltinFontImage(image_);
        ASSERT_EQ(image_.width, kWidth);
        ASSERT_EQ(image_.height, kHeight);
        ASSERT_NE(image_.pixels, nullptr);
    }

    // The shade of pixel (cx, cy) of the cell of a character.
    Shade Cell(int character, int cx, int cy) const {
        return ShadeAt(image_, 8 * (character % 16) + cx, 8 * (character / 16) + cy);
    }

    RgbaImage image_;
};

TEST_F(BuiltinFontTest, ControlCellsAndEveryCellsLastColumnStayEmpty) {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Shade shade = ShadeAt(image_, x, y);
            EXPECT_NE(shade, Shade::Other) << x << ", " << y;
            if ((y < 16 || x % 8 == 7) && shade != Shade::Clear && ++wrong <= 8)
                ADD_FAILURE() << "lit pixel at " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0);
}

// Every glyph pixel lands one pixel in from the cell's corner in white; its
// four neighbours that are not glyph pixels themselves are dark grey (the
// cell's column 7 excepted); nothing else in the cell is lit.
TEST_F(BuiltinFontTest, GlyphsAreOutlinedOnTheirFourSides) {
    for (int g = 0; g < kBuiltinGlyphCount; ++g) {
        const std::uint32_t word = kBuiltinGlyphs[g];
        const int character = kBuiltinFirstGlyph + g;
        bool lit[8][8] = {};
        bool outline[8][8] = {};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c)
                if (Bit(word, c, r)) lit[r + 1][c + 1] = true;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 7; ++x) {
                const int dx[] = {1, -1, 0, 0};
                const int dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k];
                    const int ny = y + dy[k];
                    if (nx >= 0 && nx < 8 && ny >= 0 && ny < 8 && lit[ny][nx] && !lit[y][x]) outline[y][x] = true;
                }
            }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const Shade want = lit[y][x] ? Shade::White : outline[y][x] ? Shade::Grey : Shade::Clear;
                EXPECT_EQ(Cell(character, x, y), want) << "character " << character << " cell pixel " << x << ", "
                                                      << y;
            }
    }
}

TEST_F(BuiltinFontTest, TopLeftGlyphPixelLightsOneOneWithOutlineAboveAndLeft) {
    int seen = 0;
    for (int g = 0; g < kBuiltinGlyphCount; ++g) {
        if ((kBuiltinGlyphs[g] & 1u) == 0) continue;
        ++seen;
        const int character = kBuiltinFirstGlyph + g;
        EXPECT_EQ(Cell(character, 1, 1), Shade::White) << character;
        EXPECT_EQ(Cell(character, 0, 1), Shade::Grey) << character;
        EXPECT_EQ(Cell(character, 1, 0), Shade::Grey) << character;
        EXPECT_EQ(Cell(character, 0, 0), Shade::Clear) << character;
    }
    EXPECT_GT(seen, 0) << "no glyph lights its top-left pixel";
}

// 'A' (65) is drawn from the cell in column 1, row 4: its glyph starts at
// pixel (9, 33) of the image.
TEST_F(BuiltinFontTest, CharacterAIsDrawnInColumnOneRowFour) {
    const std::uint32_t word = kBuiltinGlyphs['A' - kBuiltinFirstGlyph];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(ShadeAt(image_, 9 + c, 33 + r) == Shade::White, Bit(word, c, r)) << c << ", " << r;
}

// A legible font: the blank is empty, every other character has a glyph of
// its own within 5 x 6 pixels.
TEST(BuiltinGlyphTable, PrintableGlyphsAreNonEmptyDistinctAndFitFiveBySix) {
    EXPECT_EQ(kBuiltinGlyphs[0], 0u) << "space";
    std::set<std::uint32_t> seen;
    for (int g = 1; g < kBuiltinGlyphCount; ++g) {
        const std::uint32_t word = kBuiltinGlyphs[g];
        EXPECT_NE(word, 0u) << "character " << kBuiltinFirstGlyph + g;
        EXPECT_EQ(word >> 30, 0u) << "character " << kBuiltinFirstGlyph + g;
        EXPECT_TRUE(seen.insert(word).second) << "character " << kBuiltinFirstGlyph + g << " repeats a glyph";
    }
}

// A buffer of 32768 bytes or more is reused and wholly redrawn; a smaller one
// is replaced by one of exactly 32768 bytes.
TEST(BuiltinFontImageBuffer, BigBufferIsReusedSmallOneReplaced) {
    RgbaImage fresh;
    BuildBuiltinFontImage(fresh);

    RgbaImage big;
    ASSERT_TRUE(big.Resize(256, 64));
    std::memset(big.pixels.get(), 0x5a, 256 * 64 * 4);
    const std::uint8_t* before = big.pixels.get();
    BuildBuiltinFontImage(big);
    EXPECT_EQ(big.pixels.get(), before);
    EXPECT_EQ(big.capacity, 256 * 64 * 4);
    ASSERT_EQ(big.width, kWidth);
    ASSERT_EQ(big.height, kHeight);
    EXPECT_EQ(std::memcmp(big.pixels.get(), fresh.pixels.get(), kWidth * kHeight * 4), 0);

    RgbaImage small;
    ASSERT_TRUE(small.Resize(8, 8));
    BuildBuiltinFontImage(small);
    EXPECT_EQ(small.capacity, 32768);
    EXPECT_EQ(std::memcmp(small.pixels.get(), fresh.pixels.get(), kWidth * kHeight * 4), 0);
}

}  // namespace
