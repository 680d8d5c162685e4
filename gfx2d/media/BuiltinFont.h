// The built-in font: a 5 x 6 glyph table and the 128 x 64 image drawn from it.
#pragma once

#include <cstdint>

class RgbaImage;

// Glyph words of the characters 32 to 127, one per character from 32 upward.
// Bit 5 x r + c (bit 0 the lowest) is the pixel in column c (0 to 4) and row
// r (0 to 5, from the top).
constexpr int kBuiltinFirstGlyph = 32;
constexpr int kBuiltinGlyphCount = 96;
extern const std::uint32_t kBuiltinGlyphs[kBuiltinGlyphCount];

// The image is 128 x 64: 16 x 8 cells of 8 x 8 pixels, the cell of character
// k at column 8 x (k mod 16), row 8 x (k / 16) from the top. Each glyph sits
// one pixel in from its cell's top-left corner in opaque white, outlined on
// its four sides in opaque dark grey (8, 8, 8); all else is transparent
// black, so the cells of characters 0 to 31 and every cell's column 7 are
// empty. An image whose buffer cannot be had is left empty.
void BuildBuiltinFontImage(RgbaImage& image);
