// What the text drawing program draws where, shared by the program and the test that checks its pixels.
#pragma once

#include <cstdint>

namespace textlayout {

struct Rgba {
    int r, g, b, a;
};

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// The clear colour as 0x00BBGGRR, and as the screen shows it.
constexpr std::uint32_t kBackgroundColour = 0x785028;
constexpr Rgba kBackground = {0x28, 0x50, 0x78, 255};

// A font sheet of 16 columns whose pixels name their cell and their place in
// it: red the column, green the row, blue the pixel's index in the cell.
struct FontSheet {
    const char* file;
    int width, height;  // of the image
    int rows;           // glyph rows: 8 (128 characters) or 16 (256)
    int CellWidth() const { return width / 16; }
    int CellHeight() const { return height / rows; }
};

// 64 x 40: 128 characters of 4 x 5 pixels. 64 x 96, taller than wide: 256
// characters of 4 x 6.
constexpr FontSheet kSheet128 = {"grid128.bmp", 64, 40, 8};
constexpr FontSheet kSheet256 = {"grid256.bmp", 64, 96, 16};

// In the cell of 'z' the pixels on the diagonal are black, the font key
// colour: they load as transparent.
constexpr int kKeyedCharacter = 'z';

inline Rgba SheetPixel(const FontSheet& sheet, int column, int row, int cx, int cy) {
    if (sheet.rows == 8 && row * 16 + column == kKeyedCharacter && cx == cy) return {0, 0, 0, 255};
    return {16 * column + 8, 16 * row + 8, 10 * (cy * sheet.CellWidth() + cx) + 8, 255};
}

// Font numbers the program loads the sheets into, and the slot that a missing
// file fills with the built-in font.
constexpr int kFont128 = 1;
constexpr int kFont256 = 2;
constexpr int kBuiltinFont = 5;

// Text in the 128-character sheet at a fractional place: it starts at (11, 11).
// 200 is character 72, 255 character 127 and 128 character 0.
constexpr const char* kText128 = "A\x01\xC8z\xFF\x80";
constexpr float kText128X = 10.2f;
constexpr float kText128Y = 10.7f;
// Text in the 256-character sheet: 200 is column 8 of row 12.
constexpr const char* kText256 = "\xC8"
                                 "A\xFF\x01";
constexpr int kText256X = 10;
constexpr int kText256Y = 30;
// Text and a number in the built-in font; code 10 is an empty cell.
constexpr const char* kBuiltinText = "A\nZ~";
constexpr int kBuiltinTextX = 10;
constexpr int kBuiltinTextY = 50;
constexpr double kNumber = 3.25;
constexpr const char* kNumberText = "3.25";
constexpr int kNumberX = 10;
constexpr int kNumberY = 70;

// A 6 x 2 RGBA sprite drawn in each blend mode at (10 + 20 k, 90).
constexpr int kBlendWidth = 6;
constexpr int kBlendHeight = 2;
constexpr Rgba kBlendPixels[kBlendWidth] = {{200, 100, 50, 255}, {200, 100, 50, 128}, {60, 200, 180, 255},
                                            {60, 200, 180, 20},  {250, 250, 250, 10}, {10, 20, 30, 0}};
constexpr double kBlendModes[] = {0.0, 0.5, -2.0, -0.25, 3.0};
constexpr int kBlendY = 90;
constexpr int BlendX(int k) { return 10 + 20 * k; }

// An 8 x 4 opaque sprite: drawn whole at (10, 120), then as camera-facing
// quads (half its width, half its height at scale 1) with scale 2: standing
// on (60, 120) under the 2D modelview, and on (10, 0, 0) under a modelview
// that moves to (150, 120) and turns by 90 degrees, which puts it on (150, 130).
constexpr int kBillWidth = 8;
constexpr int kBillHeight = 4;
inline Rgba BillPixel(int c, int r) { return {30 * c + 20, 60 * r + 30, 200 - 20 * c, 255}; }
constexpr int kBillSpriteX = 10;
constexpr int kBillSpriteY = 120;
constexpr float kBillScale = 2.0f;
constexpr int kBillboardX = 60;
constexpr int kBillboardY = 120;
constexpr int kTurnedX = 150;
constexpr int kTurnedY = 120;
constexpr int kTurnedPointX = 10;

// A 2 x 1 sprite stretched to 40 x 4, smoothed at (10, 150), not at (60, 150).
constexpr Rgba kDuoLeft = {200, 20, 20, 255};
constexpr Rgba kDuoRight = {20, 20, 200, 255};
constexpr int kDuoY = 150;
constexpr int kDuoSmoothX = 10;
constexpr int kDuoNearestX = 60;
constexpr int kDuoWidth = 40;
constexpr int kDuoHeight = 4;

// "AB" in the 128-character sheet at a 3D point under a y-up orthographic
// projection of the screen: screen-sized (size 0) at (200, 40, 0), measured
// with font 0's 8 x 12 glyphs, and as squares of side 4 x 2 at (260, 40, 0).
constexpr const char* kText3D = "AB";
constexpr float kScreenText3DX = 200.0f;
constexpr float kSquareText3DX = 260.0f;
constexpr float kText3DY = 40.0f;
constexpr float kSquareText3DSize = 2.0f;

// The start-up font: 8 x 12 glyphs, one grey.
constexpr int kStartFontWidth = 128;
constexpr int kStartFontHeight = 96;
constexpr Rgba kStartFontGrey = {90, 90, 90, 255};

}  // namespace textlayout
