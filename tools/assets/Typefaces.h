// The real typefaces (TrueType files from the system's font packages) opened with FreeType.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/Mask.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace assets {

enum class Face { Sans, SansBold, SerifBold, Mono, MonoBold, Count };

struct FontFiles {
    std::string paths[int(Face::Count)];
};

// One rendered glyph: coverage 0..255 per pixel, placed relative to the pen on the baseline.
struct Glyph {
    int width = 0, rows = 0;
    int left = 0, top = 0;  // from the pen to the bitmap's left column and up to its top row
    int advance = 0;        // whole pixels
    std::vector<unsigned char> cover;
    unsigned char At(int x, int y) const { return cover[std::size_t(y) * width + x]; }
};

class Typefaces {
public:
    Typefaces() = default;
    Typefaces(const Typefaces&) = delete;
    Typefaces& operator=(const Typefaces&) = delete;
    ~Typefaces();

    // False (and a message on stderr) when FreeType or any file fails to open.
    bool Open(const FontFiles& files);

    // mono: hinted one-bit rendering (0 or 255). xScale squeezes the glyph horizontally.
    Glyph Render(Face face, unsigned code, int pixelSize, bool mono, float xScale = 1.0f) const;

    // Width of a line of text in pixels, with extra spacing after every character.
    int TextWidth(Face face, const std::string& text, int pixelSize, int spacing = 0) const;
    // Adds the anti-aliased coverage of a line whose baseline starts at (x, baseline).
    void DrawText(Mask& mask, Face face, const std::string& text, int pixelSize, int x, int baseline,
                  int spacing = 0) const;
    // As DrawText, centred on centreX.
    void DrawCentred(Mask& mask, Face face, const std::string& text, int pixelSize, int centreX, int baseline,
                     int spacing = 0) const;

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* faces_[int(Face::Count)] = {};
};

}  // namespace assets
