// BitmapFont: a grid picture of 16 columns cut into glyph sprites, drawn one
// glyph per character with a fixed advance.
#pragma once

#include <cstdint>

#include "handheld/SoftSprite.h"

class RgbaImage;

class BitmapFont {
public:
    std::int16_t glyphWidth = 0;  // also the pen advance
    std::int16_t glyphHeight = 0;
    SoftSprite glyphs[256];  // character code modulo glyphCount
    std::int32_t glyphCount = 128;

    // Empties the glyphs in use; glyphCount stays.
    void Clear();
    // 128 glyphs in 8 rows when the picture is at least as wide as tall,
    // else 256 in 16 rows; glyphs converted with key colour 0. Returns 1.
    std::int32_t FromImage(const RgbaImage& image);
    // A BMP, else PNG file read with the key colour; 0, and the font empty,
    // when neither reads.
    std::int32_t LoadFromFile(const char* name, std::uint32_t keyColour);
    // The bytes of text up to its NUL from (x, y) to the right.
    void DrawText(const char* text, std::int32_t x, std::int32_t y) const;
};
