// Cutting font pictures into glyphs and drawing text with them.
#include "handheld/BitmapFont.h"

#include "gfx2d/media/RgbaImage.h"

// Turns a picture of 16 columns into glyph sprites and draws text by placing them side by side.
// LoadFromFile reads the picture and passes it to FromImage, which sets the glyph count and cell
// size that DrawText relies on. Clear goes by the current glyphCount, so it has to run before that
// count changes.
void BitmapFont::Clear() {
    for (std::int32_t i = 0; i < glyphCount; ++i) glyphs[i].Clear();
    glyphWidth = glyphHeight = 0;
}

std::int32_t BitmapFont::FromImage(const RgbaImage& image) {
    Clear();
    const std::int16_t w = static_cast<std::int16_t>(image.width);
    const std::int16_t h = static_cast<std::int16_t>(image.height);
    // A 128 by 64 picture gives 128 glyphs of 8 by 8; a 128 by 256 one gives 256 glyphs of 8 by
    // 16.
    glyphCount = w >= h ? 128 : 256;
    const std::int32_t cellHeight = h / (glyphCount / 16);
    const std::int32_t cellWidth = w / 16;
    for (std::int32_t i = 0; i < glyphCount; ++i) {
        const std::int32_t left = (i % 16) * cellWidth;
        const std::int32_t top = (i / 16) * cellHeight;
        // The region's edges are inclusive, hence the -1: with 8 by 8 cells, glyph 17 covers 8 to
        // 15 both ways.
        ImageRegion region{left, left + cellWidth - 1, top, top + cellHeight - 1};
        glyphs[i].FromImage(image, 0, &region);
    }
    glyphWidth = static_cast<std::int16_t>(cellWidth);
    glyphHeight = static_cast<std::int16_t>(cellHeight);
    return 1;
}

std::int32_t BitmapFont::LoadFromFile(const char* name, std::uint32_t keyColour) {
    Clear();
    RgbaImage image;
    const std::int32_t readerKey = static_cast<std::int32_t>(keyColour);
    const bool read = image.ReadBmp(name, readerKey) || image.ReadPng(name, readerKey);
    if (read) FromImage(image);
    image.Free();
    return read ? 1 : 0;
}

void BitmapFont::DrawText(const char* text, std::int32_t x, std::int32_t y) const {
    // Bytes are read unsigned so that codes above 127 never give a negative index; with 128
    // glyphs, code 200 draws glyph 72.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        glyphs[*c % glyphCount].Blit(x, y, 0, 0, glyphWidth, glyphHeight);
        x += glyphWidth;
    }
}
