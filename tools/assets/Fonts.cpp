// The game's bitmap fonts, rendered from real typefaces.
// Glyph sheets of 16 columns by 8 rows (characters 0 to 127), one cell per character, each
// glyph edged in a dark colour so it reads on any background. Where the screens place text
// closer than a cell's height (a line at the screen's foot, a smaller text just below a
// number, a row whose top only is on the screen), the glyphs use a band of the cell's rows
// and leave the others empty.
#include <algorithm>
#include <cmath>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Canvas.h"

namespace assets {

namespace {

enum class Edge { Outline, Shadow };

struct FontStyle {
    const char* file;
    Face face;
    int cellW, cellH;
    Rgba top, bottom;  // glyph colour at the top and the bottom of the cell
    Rgba edge;         // never pure black: the font key colour is 0
    Edge edgeKind;
    bool mono;         // hinted one-bit glyphs (small sizes) or thresholded grey ones
    int firstRow = 0;  // the band of rows that glyphs and edges use; 0 rows: the whole cell
    int rows = 0;
};

const FontStyle kFonts[] = {
    {"Fonts/Book", Face::SerifBold, 20, 25, Hex(0xFFF4C0), Hex(0xE08A1E), Hex(0x2A1406), Edge::Outline, false},
    // The options screen's note sits at y 225: 15 rows above the screen's foot.
    {"Fonts/BArialW", Face::SansBold, 12, 17, Hex(0xFFFFFF), Hex(0xC8D2E4), Hex(0x0C0C12), Edge::Outline, false, 0, 15},
    {"Fonts/BArialY", Face::SansBold, 12, 17, Hex(0xFFF8A0), Hex(0xFFB814), Hex(0x281800), Edge::Outline, false, 0, 15},
    {"Fonts/VrindaW", Face::Sans, 10, 18, Hex(0xFFFFFF), Hex(0xD2D8E8), Hex(0x0C0C12), Edge::Outline, false},
    // The score at y 48 has the bonus below it at y 61, and the lives below the HUD's at y 20.
    {"Fonts/Carbon", Face::MonoBold, 17, 22, Hex(0xF0F8FF), Hex(0x7FA2CC), Hex(0x080C1C), Edge::Outline, false, 0, 13},
    // The high-score table's 11th row has its top two rows on the screen: they stay empty.
    {"Fonts/Consolas", Face::Mono, 8, 10, Hex(0xF2F2F2), Hex(0xC4CAD4), Hex(0x101014), Edge::Shadow, true, 2, 8},
    {"Fonts/LucidaC", Face::Sans, 10, 14, Hex(0xB4F4FF), Hex(0x3CBEF0), Hex(0x08121E), Edge::Outline, true},
    {"Fonts/LucidasC", Face::Sans, 8, 10, Hex(0xB4F4FF), Hex(0x3CBEF0), Hex(0x08121E), Edge::Shadow, true},
    {"Fonts/LucidasW", Face::Sans, 7, 9, Hex(0xFFFFFF), Hex(0xD0D6E2), Hex(0x101014), Edge::Shadow, true},
    {"smalfont.png", Face::Mono, 8, 12, Hex(0xFFFFFF), Hex(0xD0D6E2), Hex(0x101014), Edge::Shadow, true},
};

// Characters whose height and width decide the size; the rest may be squeezed or clipped.
const char kSizingText[] = "ABCDEFGHIJKLNOPRSTUVXYZabcdefghijklnopqrstuvxyz0123456789.,:;!?-+";

// The glyph area inside a cell's band, leaving room for the edge. A shadow may be cut off
// below the descenders: small cells need every row for the glyphs.
int BandRows(const FontStyle& s) { return s.rows > 0 ? s.rows : s.cellH; }
int AreaW(const FontStyle& s) { return s.cellW - (s.edgeKind == Edge::Outline ? 2 : 1); }
int AreaH(const FontStyle& s) { return BandRows(s) - (s.edgeKind == Edge::Outline ? 2 : 0); }

struct Metrics {
    int size = 0;
    int above = 0, below = 0;  // rows above and below the baseline
};

// The largest pixel size whose sizing characters fit the area: all of them in height, the
// digits and the narrow-to-medium letters in width.
Metrics ChooseSize(const Typefaces& faces, const FontStyle& s) {
    Metrics best;
    for (int size = BandRows(s) / 2; size <= BandRows(s) * 2; ++size) {
        int above = 0, below = 0, widest = 0;
        for (const char* c = kSizingText; *c; ++c) {
            const Glyph g = faces.Render(s.face, (unsigned char)*c, size, s.mono);
            if (g.rows == 0) continue;
            above = std::max(above, g.top);
            below = std::max(below, g.rows - g.top);
            if ((*c >= '0' && *c <= '9') || *c == 'n' || *c == 'o' || *c == 'e') widest = std::max(widest, g.width);
        }
        if (above + below > AreaH(s) || widest > AreaW(s)) break;
        best = {size, above, below};
    }
    return best;
}

void DrawGlyph(Canvas& canvas, const Typefaces& faces, const FontStyle& s, const Metrics& m, unsigned code) {
    const int cellX = int(code % 16) * s.cellW, cellY = int(code / 16) * s.cellH;
    const int originX = s.edgeKind == Edge::Outline ? 1 : 0, originY = s.firstRow + originX;
    Glyph g = faces.Render(s.face, code, m.size, s.mono);
    if (g.width > AreaW(s)) g = faces.Render(s.face, code, m.size, s.mono, float(AreaW(s)) / (float(g.width) + 0.5f));
    if (g.width > AreaW(s)) g = faces.Render(s.face, code, m.size, s.mono, 0.92f * float(AreaW(s)) / float(g.width));
    const int slack = AreaH(s) - m.above - m.below;
    const int baseline = originY + m.above + (slack + 1) / 2;
    const int left = originX + (AreaW(s) - g.width) / 2;
    // A glyph reaching past the area (an underscore below the descenders) moves back inside.
    const int top = std::max(originY, std::min(baseline - g.top, originY + AreaH(s) - g.rows));
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < originX || cy < originY || cx >= originX + AreaW(s) || cy >= originY + AreaH(s)) continue;
            if (g.At(x, y) < 128) continue;
            const float t = float(cy - originY) / float(std::max(1, AreaH(s) - 1));
            canvas.At(cellX + cx, cellY + cy) = Mix(s.top, s.bottom, t);
        }
}

// The edge stays inside each cell's band, so neighbouring glyphs never touch.
void DrawEdges(Canvas& canvas, const FontStyle& s) {
    const Mask solid = canvas.Solidity();
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            if (solid.At(x, y) > 0) continue;
            const int cx = x % s.cellW, cy = y % s.cellH;
            if (cy < s.firstRow || cy >= s.firstRow + BandRows(s)) continue;
            bool near = false;
            for (int dy = -1; dy <= (s.edgeKind == Edge::Outline ? 1 : 0) && !near; ++dy)
                for (int dx = -1; dx <= (s.edgeKind == Edge::Outline ? 1 : 0) && !near; ++dx) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < s.firstRow || nx >= s.cellW || ny >= s.firstRow + BandRows(s)) continue;
                    near = solid.At(x + dx, y + dy) > 0;
                }
            if (near) canvas.At(x, y) = s.edge;
        }
}

}  // namespace

void MakeFonts(AssetOutput& out, const Typefaces& faces) {
    for (const FontStyle& s : kFonts) {
        Canvas canvas(s.cellW * 16, s.cellH * 8);
        const Metrics m = ChooseSize(faces, s);
        if (m.size == 0) {
            out.Fail(std::string("no size fits the cells of ") + s.file);
            continue;
        }
        for (unsigned code = 33; code < 127; ++code) DrawGlyph(canvas, faces, s, m, code);
        DrawEdges(canvas, s);
        out.Picture(s.file, canvas.ToImage(), PictureKind::Font);
    }
}

}  // namespace assets
