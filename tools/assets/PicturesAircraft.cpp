// The aircraft, seen from above and pointing up.
// The player's helicopter and its rotor, the nine enemy aircraft (larger for the higher
// kinds), the three bosses and the lives icon.
#include <cmath>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Shapes.h"

namespace assets {

namespace {

const Rgba kOutline = Hex(0x12141A);
const Rgba kGlassDark = Hex(0x12304A), kGlassLight = Hex(0x8FE3FF);
const Rgba kMetal = Hex(0x8A9098);

struct Wing {
    float y;          // leading edge at the root
    float rootChord;
    float span;       // half-span, from the centre line
    float sweep;      // how far back the tip's leading edge lies
    float tipChord;
};

struct PlaneDesign {
    const char* file;
    int size;
    Rgba body, wing, accent;
    float noseY, tailY, halfWidth, tailHalfWidth;
    Wing main, tail;
    int engines;        // nacelles per wing
    float engineAt;     // along the half-span, 0..1
    bool propellers;    // propellers on the nose or the nacelles
    bool jet;           // glowing exhaust at the tail
    bool twinBoom;      // two booms from the nacelles to the tailplane
    float canopyY, canopyLength;
};

// Sizes in pixels of a picture of `size`; the centre line is size / 2.
const PlaneDesign kPlanes[] = {
    // air1: small propeller fighter.
    {"Aircraft/air1.png", 24, Hex(0xB8322A), Hex(0xA02A24), Hex(0xF2D04A), 2, 21, 2.6f, 1.2f,
     {8, 5, 11, 1, 3}, {18, 2.5f, 4.5f, 0.5f, 2}, 0, 0, true, false, false, 6, 4},
    // air2: light jet with swept wings.
    {"Aircraft/air2.png", 26, Hex(0x6E7E92), Hex(0x5E6C80), Hex(0xE0483A), 1, 24, 2.4f, 1.6f,
     {9, 8, 11.5f, 7, 2.5f}, {19.5f, 3, 5, 2.5f, 2}, 0, 0, false, true, false, 5, 5},
    // air4: desert strike jet, delta wing.
    {"Aircraft/air4.png", 28, Hex(0xC8A870), Hex(0xB09060), Hex(0x6A4A2A), 1, 26, 2.6f, 2.0f,
     {8, 14, 12.5f, 12, 2.5f}, {22, 2, 3, 1, 2}, 0, 0, false, true, false, 5, 5},
    // air5: twin-boom propeller plane.
    {"Aircraft/air5.png", 30, Hex(0x4E6A48), Hex(0x5C7A52), Hex(0xE8E0C8), 3, 22, 3.0f, 2.0f,
     {10, 6, 14, 1, 4}, {23, 3, 8, 0, 3}, 1, 0.5f, true, false, true, 7, 5},
    // air6: heavy twin-engine fighter.
    {"Aircraft/air6.png", 32, Hex(0x5A5E6A), Hex(0x4C505C), Hex(0xE8A030), 1, 30, 3.2f, 2.2f,
     {12, 9, 15, 5, 3}, {24, 3.5f, 7, 2, 2.5f}, 1, 0.42f, false, true, false, 6, 6},
    // air8: four-engine bomber.
    {"Aircraft/air8.png", 36, Hex(0x8C8470), Hex(0x7C7460), Hex(0xB03A2E), 2, 32, 3.6f, 1.8f,
     {12, 7, 17, 1.5f, 4}, {27, 3.5f, 7, 0.5f, 3}, 2, 0.35f, true, false, false, 4, 4},
    // air9: flying wing.
    {"Aircraft/air9.png", 40, Hex(0x3A3E4A), Hex(0x30343E), Hex(0xD02A3A), 3, 26, 5.0f, 3.0f,
     {8, 18, 19, 14, 3}, {0, 0, 0, 0, 0}, 2, 0.3f, false, true, false, 7, 6},
    // Bosses: never drawn by the game, but shown on the contact sheet like the rest.
    {"Aircraft/boss1.png", 64, Hex(0x6C2A2A), Hex(0x5A2424), Hex(0xF0C040), 3, 60, 6, 3,
     {18, 14, 30, 6, 6}, {48, 6, 12, 2, 5}, 2, 0.35f, true, false, false, 9, 9},
    {"Aircraft/boss2.png", 72, Hex(0x3C4656), Hex(0x323A48), Hex(0x40D0F0), 3, 68, 6.5f, 4,
     {16, 26, 34, 22, 6}, {54, 6, 11, 4, 4}, 2, 0.33f, false, true, false, 9, 9},
    {"Aircraft/boss3.png", 80, Hex(0x2A2C30), Hex(0x24262A), Hex(0xE03030), 4, 58, 9, 5,
     {12, 30, 38, 24, 5}, {0, 0, 0, 0, 0}, 2, 0.3f, false, true, true, 12, 10},
};

std::vector<Point> WingOutline(float cx, float fuselageHalf, const Wing& w) {
    return Symmetric({{cx - fuselageHalf, w.y}, {cx - w.span, w.y + w.sweep}, {cx - w.span, w.y + w.sweep + w.tipChord},
                      {cx - fuselageHalf, w.y + w.rootChord}},
                     cx);
}

void DrawWing(Canvas& c, float cx, float fuselageHalf, const Wing& w, Rgba colour, Rgba accent) {
    if (w.span <= 0) return;
    const Mask wing = PolygonMask(c, WingOutline(cx, fuselageHalf, w));
    c.DrawShaded(wing, [=](float x, float y) {
        const float along = std::fabs(x - cx) / w.span;
        // Panels: slightly lighter towards the leading edge.
        const float chordPos = (y - w.y - w.sweep * along) / std::max(1.0f, w.rootChord + (w.tipChord - w.rootChord) * along);
        return Scale(colour, 1.08f - 0.25f * along - 0.12f * chordPos);
    }, 1, 0.8f);
    // Coloured tips.
    Mask tips(c.Width(), c.Height());
    AddRect(tips, 0, 0, cx - w.span * 0.78f, float(c.Height()));
    AddRect(tips, cx + w.span * 0.78f, 0, float(c.Width()), float(c.Height()));
    c.Draw(Intersect(wing, tips), Solid(accent));
}

void DrawNacelle(Canvas& c, float x, float y, float length, float r, Rgba colour, bool jet) {
    c.DrawShaded(CapsuleMask(c, {x, y}, {x, y + length}, r), Cylinder(colour, x, r), 1, 1.0f);
    if (jet) c.Draw(EllipseMask(c, x, y + length + r * 0.4f, r * 0.7f, r * 0.6f), Solid(Hex(0xFFB040)));
}

// A spinning propeller: a thin light blur and the spinner, drawn after the outline so it stays light.
void DrawPropeller(Canvas& c, float x, float y, float halfSpan, Rgba spinner) {
    c.Draw(CapsuleMask(c, {x - halfSpan, y}, {x + halfSpan, y}, 0.5f), Solid(Hex(0xB4BAC2)));
    c.Draw(EllipseMask(c, x, y + 0.4f, 1.1f, 1.3f), Solid(spinner));
}

Image PaintPlane(const PlaneDesign& d) {
    Canvas c(d.size, d.size);
    const float cx = float(d.size) / 2;
    const float engineX = d.main.span * d.engineAt;
    if (d.twinBoom && d.tail.span > 0) {
        for (float side : {-1.0f, 1.0f}) {
            const float bx = cx + side * engineX;
            c.DrawShaded(CapsuleMask(c, {bx, d.main.y + 2}, {bx, d.tail.y + d.tail.rootChord}, 1.3f),
                         Cylinder(d.body, bx, 1.3f), 1, 1.0f);
        }
    }
    DrawWing(c, cx, d.halfWidth * 0.8f, d.tail, d.wing, d.accent);
    DrawWing(c, cx, d.halfWidth * 0.8f, d.main, d.wing, d.accent);
    const float engineR = std::max(1.4f, float(d.size) / 22.0f);
    auto engineAt = [&](int e) {
        const float at = d.engineAt + float(e) * 0.32f;
        return Point{d.main.span * at, d.main.y + d.main.sweep * at - 1.5f};
    };
    for (int e = 0; e < d.engines; ++e)
        for (float side : {-1.0f, 1.0f})
            DrawNacelle(c, cx + side * engineAt(e).x, engineAt(e).y, d.main.rootChord * 0.6f + 1, engineR, d.body,
                        d.jet && !d.propellers);
    const Mask body = PolygonMask(c, Fuselage(cx, float(d.noseY), float(d.tailY), d.halfWidth, d.tailHalfWidth));
    c.DrawShaded(body, Cylinder(d.body, cx, d.halfWidth), 2, 1.0f);
    // A stripe across the fuselage behind the wing.
    Mask stripe(d.size, d.size);
    const float stripeY = d.main.y + d.main.rootChord + 1;
    AddRect(stripe, 0, stripeY, float(d.size), stripeY + std::max(1.0f, float(d.size) / 24.0f));
    c.Draw(Intersect(body, stripe), Cylinder(d.accent, cx, d.halfWidth));
    const float canopyHalf = d.halfWidth * 0.55f;
    c.Draw(EllipseMask(c, cx, d.canopyY + d.canopyLength / 2, canopyHalf, d.canopyLength / 2),
           LinearGradient({cx - canopyHalf, d.canopyY}, kGlassLight, {cx + canopyHalf, d.canopyY + d.canopyLength},
                          kGlassDark));
    if (d.jet && d.engines == 0)
        c.Draw(EllipseMask(c, cx, float(d.tailY) - 0.3f, d.tailHalfWidth * 0.8f, 1.2f), Solid(Hex(0xFFB040)));
    c.Outline(kOutline);
    if (d.propellers && d.engines == 0) DrawPropeller(c, cx, d.noseY - 0.5f, d.halfWidth * 2.0f, d.accent);
    if (d.propellers)
        for (int e = 0; e < d.engines; ++e)
            for (float side : {-1.0f, 1.0f})
                DrawPropeller(c, cx + side * engineAt(e).x, engineAt(e).y - 1.2f, engineR * 2.2f, kMetal);
    return c.ToImage();
}

// A helicopter body pointing up, centred on the rotor mast at the middle of the picture.
struct HeliDesign {
    const char* file;
    int size;
    Rgba body, accent;
    float noseY, bodyEndY, halfWidth, tailY;
    bool stubWings;  // weapon pylons
    int rotorBlades;  // 0: the rotor is a separate picture
    float rotorRadius;
};

const HeliDesign kHelis[] = {
    {"Aircraft/heli.png", 32, Hex(0x5E7A3A), Hex(0xE8C040), 4, 21, 5.2f, 30, true, 0, 0},
    {"Aircraft/air3.png", 28, Hex(0x8A3430), Hex(0x2A2A2E), 3, 18, 4.4f, 26, false, 3, 12.5f},
    {"Aircraft/air7.png", 34, Hex(0x3A4A5E), Hex(0xE04030), 3, 22, 5.6f, 32, true, 4, 15.5f},
};

// Blades of half-width w from the hub; the last fifth of each is painted yellow.
void DrawRotor(Canvas& c, float cx, float cy, float radius, int blades, float turn, float w) {
    for (int b = 0; b < blades; ++b) {
        const float a = turn + float(b) * 6.2831853f / float(blades);
        const Point tip = {cx + radius * std::cos(a), cy + radius * std::sin(a)};
        c.Draw(CapsuleMask(c, {cx, cy}, tip, w), LinearGradient({cx, cy}, Hex(0x5A5E66), tip, Hex(0xA8AEB6)));
        const Point inner = {cx + radius * 0.8f * std::cos(a), cy + radius * 0.8f * std::sin(a)};
        c.Draw(CapsuleMask(c, inner, tip, w), Solid(Hex(0xE8C040)));
    }
    c.DrawShaded(EllipseMask(c, cx, cy, 1.6f, 1.6f), Solid(kMetal), 1, 1.0f);
}

Image PaintHelicopter(const HeliDesign& d) {
    Canvas c(d.size, d.size);
    const float cx = float(d.size) / 2, mastY = float(d.size) / 2 - 1;
    // Skids.
    for (float side : {-1.0f, 1.0f}) {
        const float x = cx + side * (d.halfWidth + 1.6f);
        c.Draw(CapsuleMask(c, {x, d.noseY + 5}, {x, d.bodyEndY - 1}, 0.7f), Solid(Hex(0x3C4048)));
    }
    if (d.stubWings) {
        const Mask wings = PolygonMask(c, Symmetric({{cx - 2, mastY + 1}, {cx - d.halfWidth - 4.5f, mastY + 2},
                                                      {cx - d.halfWidth - 4.5f, mastY + 5}, {cx - 2, mastY + 5}},
                                                     cx));
        c.DrawShaded(wings, Solid(Scale(d.body, 0.8f)), 1, 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            const float x = cx + side * (d.halfWidth + 3.2f);
            c.DrawShaded(CapsuleMask(c, {x, mastY}, {x, mastY + 6}, 1.1f), Cylinder(Hex(0x6A6E74), x, 1.1f), 1, 1.0f);
            c.Draw(EllipseMask(c, x, mastY - 0.3f, 0.8f, 0.8f), Solid(Hex(0xE04030)));
        }
    }
    // Tail boom, fin and tail rotor.
    c.DrawShaded(CapsuleMask(c, {cx, d.bodyEndY - 3}, {cx, d.tailY - 1}, 1.3f), Cylinder(d.body, cx, 1.3f), 1, 1.0f);
    const Mask stabiliser = PolygonMask(c, Symmetric({{cx - 1, d.tailY - 5}, {cx - 4.5f, d.tailY - 4}, {cx - 4.5f, d.tailY - 2.2f},
                                                      {cx - 1, d.tailY - 2.5f}},
                                                     cx));
    c.DrawShaded(stabiliser, Solid(Scale(d.body, 0.85f)), 1, 1.0f);
    c.Draw(CapsuleMask(c, {cx + 2.2f, d.tailY - 4}, {cx + 2.2f, d.tailY}, 0.6f), Solid(Hex(0x2C2E32)));
    // Body and canopy.
    const Mask body = PolygonMask(c, Fuselage(cx, d.noseY, d.bodyEndY, d.halfWidth, 1.8f));
    c.DrawShaded(body, Cylinder(d.body, cx, d.halfWidth), 2, 1.0f);
    Mask band(d.size, d.size);
    AddRect(band, 0, d.bodyEndY - 5, float(d.size), d.bodyEndY - 3.8f);
    c.Draw(Intersect(body, band), Cylinder(d.accent, cx, d.halfWidth));
    const float canopyLen = (d.bodyEndY - d.noseY) * 0.38f;
    c.Draw(EllipseMask(c, cx, d.noseY + canopyLen / 2 + 0.8f, d.halfWidth * 0.72f, canopyLen / 2),
           LinearGradient({cx - d.halfWidth, d.noseY}, kGlassLight, {cx + d.halfWidth, d.noseY + canopyLen}, kGlassDark));
    // Engine intakes either side of the mast.
    for (float side : {-1.0f, 1.0f})
        c.Draw(EllipseMask(c, cx + side * d.halfWidth * 0.45f, mastY + 2.5f, 0.9f, 1.8f), Solid(Hex(0x24262C)));
    c.Outline(kOutline);
    // An enemy's rotor belongs to its picture: thin blades over the outline.
    if (d.rotorBlades > 0) DrawRotor(c, cx, mastY, d.rotorRadius, d.rotorBlades, 0.5f, 0.55f);
    return c.ToImage();
}

Image PaintMainRotor() {
    Canvas c(40, 40);
    DrawRotor(c, 20, 20, 18.5f, 4, 0.35f, 1.0f);
    return FinishSprite(c, kOutline);
}

// The lives icon: the player's helicopter turned on its side, small.
Image PaintLivesIcon() {
    Canvas c(24, 16);
    const float cy = 8;
    c.DrawShaded(CapsuleMask(c, {3, cy}, {12, cy}, 1.0f), Cylinder(Hex(0x5E7A3A), 3, 1), 1, 1.0f);
    const Mask body = EllipseMask(c, 15, cy, 6.2f, 3.8f);
    c.DrawShaded(body, LinearGradient({15, cy - 4}, Hex(0x7E9A4A), {15, cy + 4}, Hex(0x3E5A26)), 2, 1.0f);
    c.Draw(EllipseMask(c, 18.2f, cy - 0.6f, 2.6f, 2.2f), LinearGradient({16, cy - 3}, kGlassLight, {20, cy + 2}, kGlassDark));
    c.Draw(CapsuleMask(c, {15, cy - 5}, {15, cy - 3}, 0.6f), Solid(Hex(0x3A3E44)));
    c.Draw(CapsuleMask(c, {10, cy + 5.6f}, {20, cy + 5.6f}, 0.6f), Solid(Hex(0x3A3E44)));
    c.Outline(kOutline);
    c.Draw(CapsuleMask(c, {5, cy - 5.5f}, {23, cy - 5.5f}, 0.5f), Solid(Hex(0xB4BAC2)));
    c.Draw(CapsuleMask(c, {2.5f, cy - 3}, {2.5f, cy + 1}, 0.5f), Solid(Hex(0xB4BAC2)));
    return c.ToImage();
}

}  // namespace

void MakeAircraft(AssetOutput& out) {
    for (const HeliDesign& d : kHelis) out.Picture(d.file, PaintHelicopter(d));
    out.Picture("Aircraft/heliw.png", PaintMainRotor());
    for (const PlaneDesign& d : kPlanes) out.Picture(d.file, PaintPlane(d));
    out.Picture("Gfx/Lives.png", PaintLivesIcon());
}

}  // namespace assets
