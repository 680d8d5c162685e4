// The full-screen pictures, the menu's highlight cell and the awards screen's title.
// Full-screen: the opening logo, splash and credits, the menu and high-score backgrounds.
#include <cmath>
#include <initializer_list>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Random.h"
#include "tools/assets/Scenery.h"
#include "tools/assets/Shapes.h"

namespace assets {

namespace {

constexpr int kW = 320, kH = 240;

const TitleStyle kGameTitle = {Face::SerifBold, 42, 1, Hex(0xFFF6C8), Hex(0xE07A18), Hex(0x2A1004), 2, Hex(0xFF9A3A), 0.5f};

// Opaque: every pixel of a full-screen picture is drawn.
Canvas Screen(Rgba base) {
    Canvas c(kW, kH);
    c.Fill(Solid(base));
    return c;
}

struct PanelPart {
    float x0, y0, x1, y1, radius;
};

// A panel made of overlapping rounded rectangles, darkened by `shade`, inside a one-pixel rim
// that follows their joint outline.
void FramedPanel(Canvas& c, std::initializer_list<PanelPart> parts, float shade, Rgba rim) {
    Mask panel(kW, kH);
    Mask inner(kW, kH);
    for (const PanelPart& p : parts) {
        AddRect(panel, p.x0, p.y0, p.x1, p.y1, p.radius);
        AddRect(inner, p.x0 + 1, p.y0 + 1, p.x1 - 1, p.y1 - 1, p.radius - 1);
    }
    c.Darken(panel, shade);
    c.Draw(Subtract(panel, inner), Solid(rim), 0.7f);
}

// The engine's logo: a bold Q (a ring crossed by its tail) around a glowing core, the name below.
Image Logo(const Typefaces& faces) {
    Canvas c = Screen(Hex(0x05070C));
    Mask all(kW, kH);
    AddRect(all, 0, 0, kW, kH);
    c.Draw(all, RadialGradient({160, 100}, 190, Hex(0x1A2A44), Hex(0x04060A)));
    const Point centre = {160, 86};
    Mask emblem(kW, kH);
    AddRing(emblem, centre.x, centre.y, 40, 30);
    AddCapsule(emblem, {177, 103}, {194, 120}, 5.5f);
    AddPolygon(emblem, {{centre.x, centre.y - 17}, {centre.x + 12, centre.y}, {centre.x, centre.y + 17}, {centre.x - 12, centre.y}});
    c.Draw(Blur(Dilate(emblem, 3), 5), Solid(Hex(0x3AA8FF)), 0.6f);
    c.DrawShaded(emblem, LinearGradient({120, 44}, Hex(0xF2F8FF), {200, 132}, Hex(0x5A7AA2)), 3, 1.2f);
    c.Draw(EllipseMask(c, centre.x, centre.y, 3.5f, 5), Solid(Hex(0x9AF0FF)));
    const TitleStyle name = {Face::SansBold, 40, 6, Hex(0xFFFFFF), Hex(0x8AA8CC), Hex(0x0A1220), 1, Hex(0x3AA8FF), 0.35f};
    Title(c, faces, "QUORVIX", 160, 178, name);
    const TitleStyle line = {Face::Sans, 12, 4, Hex(0xA8C4E4), Hex(0x7A96B8), Hex(0x05070C), 0, Hex(0x000000), 0};
    Title(c, faces, "ENGINE", 160, 198, line);
    return c.ToImage();
}

void SunsetScene(Canvas& c, float horizon) {
    Sky(c, horizon, Hex(0x1A1440), Hex(0x8A3A6A), Hex(0xFFA24A));
    Stars(c, horizon * 0.45f, 50, 11);
    Sun(c, {214, horizon - 6}, 17, Hex(0xFFB040), Hex(0xFF7A3A));
    Sea(c, horizon, Hex(0x6A3A6A), Hex(0x141C3A), 214, Hex(0xFFD080), 12);
    Island(c, 182, 320, horizon + 1, 26, Hex(0x1A1028), 3, 13);
    Island(c, -30, 70, horizon + 1, 12, Hex(0x2A1838), 1, 14);
}

Image Splash(const Typefaces& faces) {
    Canvas c = Screen(Hex(0x000000));
    SunsetScene(c, 168);
    HelicopterSilhouette(c, {96, 128}, 1.5f, Hex(0x120A1C));
    HelicopterSilhouette(c, {250, 100}, 0.6f, Hex(0x2A1A36));
    Title(c, faces, "TALVENOR", 160, 62, kGameTitle);
    const TitleStyle line = {Face::SansBold, 11, 3, Hex(0xFFE8C8), Hex(0xFFC090), Hex(0x1A1030), 1, Hex(0x000000), 0};
    Title(c, faces, "HELICOPTER ASSAULT", 160, 82, line);
    return c.ToImage();
}

Image Credits(const Typefaces& faces) {
    Canvas c = Screen(Hex(0x000000));
    Sky(c, 190, Hex(0x04060E), Hex(0x0E1A36), Hex(0x2A3A62));
    Stars(c, 190, 160, 21);
    Sun(c, {262, 48}, 11, Hex(0xE8EEFF), Hex(0x5A7AB8));
    Sea(c, 190, Hex(0x1A2A4A), Hex(0x060A16), 262, Hex(0xC8D8FF), 22);
    Island(c, 230, 340, 191, 14, Hex(0x05070E), 2, 23);
    const TitleStyle title = {Face::SerifBold, 34, 1, Hex(0xFFF6C8), Hex(0xE07A18), Hex(0x2A1004), 2, Hex(0xFF9A3A), 0.35f};
    Title(c, faces, "TALVENOR", 160, 44, title);
    const TitleStyle head = {Face::SansBold, 11, 2, Hex(0xFFD060), Hex(0xF0A030), Hex(0x05070C), 1, Hex(0x000000), 0};
    const TitleStyle body = {Face::Sans, 12, 0, Hex(0xFFFFFF), Hex(0xC8D4E8), Hex(0x05070C), 1, Hex(0x000000), 0};
    const char* lines[][2] = {{"GAME", "The Talvenor team"},
                              {"ENGINE", "Quorvix"},
                              {"PICTURES, SOUND AND MUSIC", "made from code"},
                              {"TYPEFACES", "DejaVu"}};
    int y = 74;
    for (const auto& l : lines) {
        Title(c, faces, l[0], 160, y, head);
        Title(c, faces, l[1], 160, y + 14, body);
        y += 32;
    }
    return c.ToImage();
}

// Behind the menu: a dawn sea, islands, and a darker panel where the entries are: the main
// menu's four cells (y 103 to 177) and the options screen's seven (x 63 to 257, y 83 to 217),
// whose first text line starts at y 80. A tab on its top holds the main menu's version line
// (font 4 at y 70, its letters on rows 73 to 83), between the title's last row (69) and the cells.
Image Menu() {
    Canvas c = Screen(Hex(0x000000));
    Sky(c, 150, Hex(0x0A1834), Hex(0x2A4A7A), Hex(0x9AB8D8));
    Stars(c, 60, 40, 31);
    Sun(c, {60, 144}, 10, Hex(0xFFE0A0), Hex(0xFFC080));
    Sea(c, 150, Hex(0x4A6A9A), Hex(0x0A1A36), 60, Hex(0xFFE8B0), 32);
    Island(c, 230, 340, 151, 22, Hex(0x0E1A2E), 2, 33);
    Island(c, -20, 50, 151, 10, Hex(0x1A2A44), 1, 34);
    HelicopterSilhouette(c, {272, 62}, 0.7f, Hex(0x0E1A30));
    FramedPanel(c, {{55, 78, 265, 222, 6}, {98, 71, 222, 90, 4}}, 0.55f, Hex(0x8AB4E0));
    return c.ToImage();
}

// Behind the result screen and the table: a dark map grid and a faint helicopter over the night sea.
Image Highscore() {
    Canvas c = Screen(Hex(0x000000));
    Sky(c, 200, Hex(0x04060E), Hex(0x0A1428), Hex(0x1A2A48));
    Stars(c, 200, 120, 41);
    Sea(c, 200, Hex(0x14223C), Hex(0x04080F), 160, Hex(0x8AA8D8), 42);
    Mask all(kW, kH);
    AddRect(all, 0, 0, kW, kH);
    c.Draw(all, RadialGradient({160, 110}, 170, Hex(0x2A4A7A), Hex(0x0A1428)), 0.5f);
    HelicopterSilhouette(c, {168, 118}, 3.4f, Hex(0x22406A));
    Mask grid(kW, kH);
    for (int x = 0; x <= kW; x += 20) AddRect(grid, float(x), 0, float(x) + 1, kH);
    for (int y = 0; y <= kH; y += 20) AddRect(grid, 0, float(y), kW, float(y) + 1);
    c.Draw(grid, Solid(Hex(0x4A7AB8)), 0.22f);
    FramedPanel(c, {{8, 6, 312, 234, 6}}, 0.35f, Hex(0x6A9AD0));
    return c.ToImage();
}

// 194 x 14: one menu row; the game draws it at half opacity.
Image MenuCell() {
    Canvas c(194, 14);
    Mask bar(194, 14);
    AddRect(bar, 0, 0, 194, 14, 6);
    c.Draw(bar, [](float x, float y) {
        const float u = std::fabs(x - 97) / 97;
        const Rgba across = Mix(Hex(0x9AE4FF), Hex(0x1A4A9A), u * u);
        return Mix(across, Hex(0xFFFFFF), y < 4 ? 0.35f * (1 - y / 4) : 0);
    });
    Mask inner(194, 14);
    AddRect(inner, 1, 1, 193, 13, 5);
    c.Draw(Subtract(bar, inner), Solid(Hex(0xD8F4FF)), 0.8f);
    return c.ToImage();
}

// The awards screen's title, transparent around the letters.
Image LevelComplete(const Typefaces& faces) {
    Canvas c(200, 40);
    const TitleStyle style = {Face::SansBold, 19, 1, Hex(0xFFF6B0), Hex(0xFFA020), Hex(0x2A1404), 2, Hex(0x000000), 0};
    Title(c, faces, "LEVEL", 100, 17, style);
    Title(c, faces, "COMPLETE", 100, 36, style);
    return c.ToImage();
}

}  // namespace

void MakeScreenPictures(AssetOutput& out, const Typefaces& faces) {
    out.Picture("Gfx/Logo.png", Logo(faces));
    out.Picture("Gfx/Splash.png", Splash(faces));
    out.Picture("Gfx/Credits.png", Credits(faces));
    out.Picture("Backgrounds/Menu.png", Menu());
    out.Picture("Backgrounds/Highscore.png", Highscore());
    out.Picture("Gfx/MenuCell.png", MenuCell());
    out.Picture("Gfx/LevelComplete.png", LevelComplete(faces));
}

}  // namespace assets
