// FreeType access: opening the typefaces and rendering glyphs and lines of text.
#include "tools/assets/Typefaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assets {

// Turns typeface files into coverage bitmaps of 0 to 255 and lays lines of them into a mask. Open
// must succeed before anything is rendered, since Render uses its face without a check. Measuring
// and drawing both go through Render, so their advances agree. The faces belong to the library, so
// the destructor closes them first, skipping those that a failed Open left null.
Typefaces::~Typefaces() {
    for (FT_Face face : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

bool Typefaces::Open(const FontFiles& files) {
    if (FT_Init_FreeType(&library_) != 0) {
        std::fprintf(stderr, "FreeType could not be started\n");
        return false;
    }
    for (int i = 0; i < int(Face::Count); ++i)
        if (FT_New_Face(library_, files.paths[i].c_str(), 0, &faces_[i]) != 0) {
            std::fprintf(stderr, "cannot open the typeface %s\n", files.paths[i].c_str());
            return false;
        }
    return true;
}

Glyph Typefaces::Render(Face which, unsigned code, int pixelSize, bool mono, float xScale) const {
    FT_Face face = faces_[int(which)];
    Glyph glyph;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    // 16.16 fixed point: an xScale of 0.5 becomes 32768, while 0x10000 keeps the height unchanged.
    FT_Matrix matrix = {FT_Fixed(std::lround(xScale * 65536.0f)), 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    const FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT : FT_LOAD_TARGET_NORMAL);
    const bool loaded = FT_Load_Char(face, code, flags) == 0;
    // The face is shared by later calls, so the transform is cleared even when loading failed.
    FT_Set_Transform(face, nullptr, nullptr);
    if (!loaded) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The advance comes in 64ths of a pixel and is rounded: 415 gives 6, 416 gives 7.
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.cover.assign(std::size_t(glyph.width) * glyph.rows, 0);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const bool monoBitmap = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            // One-bit rows pack eight pixels a byte, leftmost in the highest bit: x = 10 reads bit
            // 5 of byte 1.
            const unsigned char v = monoBitmap ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
            glyph.cover[std::size_t(y) * glyph.width + x] = v;
        }
    }
    return glyph;
}

int Typefaces::TextWidth(Face face, const std::string& text, int pixelSize, int spacing) const {
    int width = 0;
    for (unsigned char c : text) width += Render(face, c, pixelSize, false).advance + spacing;
    // The gap after the last character is dropped: three advances of 10 with spacing 2 give 34.
    return width - (text.empty() ? 0 : spacing);
}

void Typefaces::DrawText(Mask& mask, Face face, const std::string& text, int pixelSize, int x, int baseline,
                         int spacing) const {
    int pen = x;
    for (unsigned char c : text) {
        const Glyph g = Render(face, c, pixelSize, false);
        for (int gy = 0; gy < g.rows; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const int px = pen + g.left + gx, py = baseline - g.top + gy;
                if (px < 0 || py < 0 || px >= mask.Width() || py >= mask.Height()) continue;
                // The larger coverage wins, so overlapping glyphs do not sum past full coverage.
                mask.At(px, py) = std::max(mask.At(px, py), float(g.At(gx, gy)) / 255.0f);
            }
        pen += g.advance + spacing;
    }
}

void Typefaces::DrawCentred(Mask& mask, Face face, const std::string& text, int pixelSize, int centreX,
                            int baseline, int spacing) const {
    DrawText(mask, face, text, pixelSize, centreX - TextWidth(face, text, pixelSize, spacing) / 2, baseline, spacing);
}

}  // namespace assets
