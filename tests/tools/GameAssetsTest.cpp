// Checks the generated pictures and fonts against what the game's code relies on.
// Names, sizes, cell layouts and pixel rules; decoded with libpng, not with the generator's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/PngFile.h"

namespace {

using qvxtest::PngFile;

const std::string kGame = QVX_GAME_DIR;

// Opaque pixels whose RGB565 form is that of the sprite key (255, 0, 128) are holes on the handhelds.
bool IsSpriteKey(const std::uint8_t* p) { return (p[0] >> 3) == 31 && (p[1] >> 2) == 0 && (p[2] >> 3) == 16; }
// In fonts the key is 0: any opaque pixel whose RGB565 form is 0.
bool IsFontKey(const std::uint8_t* p) { return (p[0] >> 3) == 0 && (p[1] >> 2) == 0 && (p[2] >> 3) == 0; }

int OpaqueIn(const PngFile& png, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += png.Pixel(x, y)[3] != 0;
    return count;
}

// A test name from the case's file name: every character but letters and digits becomes '_'.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// Decodes, and checks what holds for every picture: 8-bit RGBA, alpha 0 or 255 only.
PngFile LoadChecked(const std::string& name) {
    const PngFile png = qvxtest::ReadPngFile(kGame + "/" + name);
    EXPECT_TRUE(png.ok) << name << " is missing or not a PNG";
    EXPECT_EQ(png.bitDepth, 8) << name;
    EXPECT_EQ(png.colourType, 6) << name << " is not RGBA";
    if (png.rgba.empty()) return png;
    int other = 0;
    for (std::size_t i = 3; i < png.rgba.size(); i += 4) other += png.rgba[i] != 0 && png.rgba[i] != 255;
    EXPECT_EQ(other, 0) << name << ": pixels with alpha other than 0 and 255";
    return png;
}

enum class Shape {
    FullScreenOpaque,  // exactly 320 x 240, every pixel opaque
    FullScreen,        // exactly 320 x 240
    Exact,             // exactly a x b
    Square,            // square, sides a..b
    AtMost,            // at most a wide and b high
    Cells,             // cells of a x b in one or more rows, at least `cells` of them, each used one drawn
};

struct PictureCase {
    const char* name;
    Shape shape;
    int a, b, cells;
};

const PictureCase kPictures[] = {
    {"Gfx/Logo.png", Shape::FullScreenOpaque, 0, 0, 0},
    {"Gfx/Splash.png", Shape::FullScreenOpaque, 0, 0, 0},
    {"Gfx/Credits.png", Shape::FullScreenOpaque, 0, 0, 0},
    {"Gfx/MenuCell.png", Shape::Exact, 194, 14, 0},
    {"Gfx/Target.png", Shape::Square, 12, 32, 0},
    {"Gfx/TargetM.png", Shape::Square, 12, 32, 0},
    {"Gfx/AwardP.png", Shape::Square, 7, 32, 0},
    {"Gfx/AwardS.png", Shape::Square, 7, 32, 0},
    {"Gfx/AwardE1.png", Shape::Square, 7, 32, 0},
    {"Gfx/AwardE2.png", Shape::Square, 7, 32, 0},
    {"Gfx/AwardE3.png", Shape::Square, 7, 32, 0},
    {"Gfx/AwardI.png", Shape::Square, 7, 32, 0},
    {"Gfx/AwardC.png", Shape::Square, 7, 32, 0},
    {"Gfx/Gun1.png", Shape::Cells, 32, 12, 3},
    {"Gfx/Gun2.png", Shape::Cells, 24, 24, 4},
    {"Gfx/Gun3.png", Shape::Cells, 32, 32, 4},
    {"Gfx/Gun4.png", Shape::Cells, 48, 48, 4},
    {"Gfx/Gun5.png", Shape::Cells, 64, 64, 3},
    {"Gfx/Explosions.png", Shape::Cells, 59, 90, 17},
    {"Gfx/Lives.png", Shape::AtMost, 32, 32, 0},
    {"Gfx/Missle.png", Shape::AtMost, 32, 16, 0},
    {"Gfx/LevelComplete.png", Shape::AtMost, 220, 48, 0},
    {"Gfx/Sheild.png", Shape::Exact, 64, 64, 0},
    {"Gfx/item_Ammo.png", Shape::Square, 8, 32, 0},
    {"Gfx/item_Health.png", Shape::Square, 8, 32, 0},
    {"Gfx/item_Speed.png", Shape::Square, 8, 32, 0},
    {"Gfx/item_Weapon.png", Shape::Square, 8, 32, 0},
    {"Aircraft/heli.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/heliw.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air1.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air2.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air3.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air4.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air5.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air6.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air7.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air8.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/air9.png", Shape::AtMost, 64, 64, 0},
    {"Aircraft/boss1.png", Shape::AtMost, 256, 256, 0},
    {"Aircraft/boss2.png", Shape::AtMost, 256, 256, 0},
    {"Aircraft/boss3.png", Shape::AtMost, 256, 256, 0},
    {"Backgrounds/Background1.png", Shape::FullScreenOpaque, 0, 0, 0},
    {"Backgrounds/Background2.png", Shape::FullScreenOpaque, 0, 0, 0},
    {"Backgrounds/Paused.png", Shape::FullScreen, 0, 0, 0},
    {"Backgrounds/Menu.png", Shape::FullScreenOpaque, 0, 0, 0},
    {"Backgrounds/Highscore.png", Shape::FullScreenOpaque, 0, 0, 0},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, HaveTheLayoutAndPixelsTheGameNeeds) {
    const PictureCase& c = GetParam();
    const PngFile png = LoadChecked(c.name);
    ASSERT_FALSE(png.rgba.empty());
    int keyed = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) keyed += png.Pixel(x, y)[3] != 0 && IsSpriteKey(png.Pixel(x, y));
    EXPECT_EQ(keyed, 0) << "pixels that the handhelds take for the key colour";
    EXPECT_GT(OpaqueIn(png, 0, 0, png.width, png.height), 0) << "nothing is drawn";
    switch (c.shape) {
        case Shape::FullScreenOpaque:
            EXPECT_EQ(OpaqueIn(png, 0, 0, png.width, png.height), png.width * png.height);
            [[fallthrough]];
        case Shape::FullScreen:
            EXPECT_EQ(png.width, 320);
            EXPECT_EQ(png.height, 240);
            break;
        case Shape::Exact:
            EXPECT_EQ(png.width, c.a);
            EXPECT_EQ(png.height, c.b);
            break;
        case Shape::Square:
            EXPECT_EQ(png.width, png.height);
            EXPECT_GE(png.width, c.a);
            EXPECT_LE(png.width, c.b);
            break;
        case Shape::AtMost:
            EXPECT_LE(png.width, c.a);
            EXPECT_LE(png.height, c.b);
            break;
        case Shape::Cells: {
            // Cells are numbered left to right, then top to bottom, with width / cell width columns.
            ASSERT_EQ(png.height % c.b, 0);
            const int columns = png.width / c.a;
            ASSERT_GE(columns * (png.height / c.b), c.cells);
            for (int i = 0; i < c.cells; ++i)
                EXPECT_GT(OpaqueIn(png, (i % columns) * c.a, (i / columns) * c.b, c.a, c.b), 0) << "cell " << i << " is empty";
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameAssets, Pictures, ::testing::ValuesIn(kPictures), CaseName<PictureCase>);

// A background is drawn 3 x 3 times edge to edge: the step across an edge must look like any
// step inside the picture.
TEST(GameAssets, PlayBackgroundsTileSeamlessly) {
    for (const char* name : {"Backgrounds/Background1.png", "Backgrounds/Background2.png"}) {
        const PngFile png = LoadChecked(name);
        ASSERT_EQ(png.width, 320);
        ASSERT_EQ(png.height, 240);
        auto step = [&](int x0, int y0, int x1, int y1) {
            int sum = 0;
            for (int k = 0; k < 3; ++k) sum += std::abs(int(png.Pixel(x0, y0)[k]) - int(png.Pixel(x1, y1)[k]));
            return double(sum);
        };
        double inside = 0, across = 0;
        for (int y = 0; y < 240; ++y) {
            across += step(319, y, 0, y);
            inside += step(159, y, 160, y);
        }
        for (int x = 0; x < 320; ++x) {
            across += step(x, 239, x, 0);
            inside += step(x, 119, x, 120);
        }
        EXPECT_LT(across, inside * 2 + 560) << name << " shows a seam where it repeats";
    }
}

// A font sheet has 16 columns, and 8 rows of glyphs when it is at least as wide as high, else 16.
int GlyphRows(const PngFile& font) { return font.width >= font.height ? 8 : 16; }

struct FontCase {
    const char* name;
    int glyphW, glyphH;  // exact when the layouts state them
    bool exact;
    // The rows of a cell that the screens leave to the glyphs (last 0: all of them).
    int firstRow = 0, lastRow = 0;
};

// Fonts 1 to 5 are centred with stated widths, which must equal the glyph width; fonts 6 to 9
// must fit the layouts that use them. Fonts 2 and 3 print the options note at y 225 of 240;
// font 5 the awards screen's score at y 48 above its bonus at y 61; font 6 the high-score
// table's 11th row at y 238, of which two rows are on the screen.
const FontCase kFonts[] = {
    {"Fonts/Book", 20, 25, true},          {"Fonts/BArialW", 12, 17, true, 0, 14},
    {"Fonts/BArialY", 12, 17, true, 0, 14}, {"Fonts/VrindaW", 10, 18, true},
    {"Fonts/Carbon", 17, 22, true, 0, 12},  {"Fonts/Consolas", 10, 10, false, 2, 9},
    {"Fonts/LucidaC", 11, 14, false},       {"Fonts/LucidasC", 10, 10, false},
    {"Fonts/LucidasW", 8, 10, false},       {"smalfont.png", 32, 32, false},
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class Fonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(Fonts, AreGlyphSheetsOfSixteenColumns) {
    const FontCase& c = GetParam();
    const PngFile png = LoadChecked(c.name);
    ASSERT_FALSE(png.rgba.empty());
    ASSERT_EQ(png.width % 16, 0);
    const int rows = GlyphRows(png);
    ASSERT_EQ(png.height % rows, 0);
    const int gw = png.width / 16, gh = png.height / rows;
    if (c.exact) {
        EXPECT_EQ(gw, c.glyphW);
        EXPECT_EQ(gh, c.glyphH);
    } else {
        EXPECT_LE(gw, c.glyphW);
        EXPECT_LE(gh, c.glyphH);
    }
    int black = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) black += png.Pixel(x, y)[3] != 0 && IsFontKey(png.Pixel(x, y));
    EXPECT_EQ(black, 0) << "opaque pure black pixels would be holes on the handhelds";
    EXPECT_EQ(OpaqueIn(png, (32 % 16) * gw, (32 / 16) * gh, gw, gh), 0) << "the space is not empty";
    for (int code = 33; code < 127; ++code)
        EXPECT_GT(OpaqueIn(png, (code % 16) * gw, (code / 16) * gh, gw, gh), 0) << "glyph " << code << " is empty";
    if (c.lastRow == 0) return;
    for (int code = 33; code < 127; ++code) {
        const int x = (code % 16) * gw, y = (code / 16) * gh;
        EXPECT_EQ(OpaqueIn(png, x, y, gw, c.firstRow), 0) << "glyph " << code << " above row " << c.firstRow;
        EXPECT_EQ(OpaqueIn(png, x, y + c.lastRow + 1, gw, gh - c.lastRow - 1), 0)
            << "glyph " << code << " below row " << c.lastRow;
    }
}

INSTANTIATE_TEST_SUITE_P(GameAssets, Fonts, ::testing::ValuesIn(kFonts), CaseName<FontCase>);

// The menu picture's panel edges cross no line that the menus print over it: the main menu's
// version line (font 4 at y 70) and the options screen's first row (font 3 at y 80), each
// centred on x 160, their boxes the cells' columns and the rows that the text's glyphs use.
// Inside a box the picture steps from pixel to pixel no more than its sky and sea do.
TEST(GameAssets, MenuPanelEdgesCrossNoPrintedLine) {
    const PngFile menu = LoadChecked("Backgrounds/Menu.png");
    ASSERT_EQ(menu.width, 320);
    ASSERT_EQ(menu.height, 240);
    const struct {
        std::string text;
        const char* font;
        int y;
    } lines[] = {{"1.0.17 Beta", "Fonts/VrindaW", 70}, {"[+] Mouse On", "Fonts/BArialY", 80}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        const PngFile font = LoadChecked(line.font);
        ASSERT_FALSE(font.rgba.empty());
        const int gw = font.width / 16, gh = font.height / GlyphRows(font);
        int top = gh, bottom = -1;
        for (const char ch : line.text) {
            const int cx = (ch % 16) * gw, cy = (ch / 16) * gh;
            for (int row = 0; row < gh; ++row) {
                if (OpaqueIn(font, cx, cy + row, gw, 1) == 0) continue;
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        ASSERT_LE(top, bottom);
        const int width = gw * static_cast<int>(line.text.size());
        const int x0 = 160 - width / 2 - 1, x1 = 160 + width / 2 + 1;
        const int y0 = line.y + top - 1, y1 = line.y + bottom + 1;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    if (x + dx > x1 || y + dy > y1) continue;
                    int step = 0;
                    for (int k = 0; k < 3; ++k)
                        step += std::abs(menu.Pixel(x, y)[k] - menu.Pixel(x + dx, y + dy)[k]);
                    EXPECT_LT(step, 40) << "an edge between (" << x << ", " << y << ") and (" << x + dx
                                        << ", " << y + dy << ")";
                }
            }
        }
    }
}

TEST(GameAssets, ContactSheetShowsTheSet) {
    const PngFile png = qvxtest::ReadPngFile(kGame + "/contact-sheet.png");
    ASSERT_TRUE(png.ok);
    EXPECT_GE(png.width * png.height, 320 * 240 * 8);
}

}  // namespace
