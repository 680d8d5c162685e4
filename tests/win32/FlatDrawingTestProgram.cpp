// A program on the real shell that draws flat primitives and polygons, reads them back, grabs, collides and saves.
//
// Command line (after the program path): the folder that holds the PNG
// fixtures (opaque16, clear16, dot4, frames, pattern) and receives
// "results.txt" (one "name value" line per check), "pixels.rgb" (the back
// buffer as glReadPixels gave it right before the screen was saved: 320 x 240
// RGB, bottom row first) and the saved "screen.png", "screen.bmp",
// "sprite.png" and "sprite.bmp" (the pattern sprite).
#include <windows.h>

#include <GL/gl.h>

#include <string>

#include "gfx2d/DrawCommands.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/support/TestProgram.h"

namespace {

enum Sprite { kOpaque = 10, kOpaque2, kClear, kDot, kDot2, kFrames, kPattern, kGrabbed = 20, kGrabbedBox, kGrabbedThin };

constexpr int kBackground = 0x303030;
constexpr int kKey = 0x8000ff;

// The last word of the command line.
std::string Folder() {
    const std::string line = CommandLine.buf;
    const std::size_t end = line.find_last_not_of(' ');
    const std::size_t start = line.find_last_of(' ', end);
    return line.substr(start + 1, end - start);
}

std::string Results;

void Record(const std::string& name, long long value) { Results += name + " " + std::to_string(value) + "\n"; }

void WriteFile(const std::string& name, const std::string& bytes) {
    if (FILE* file = std::fopen((Folder() + "/" + name).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

RtString InFolder(const char* name) { return RtString((Folder() + "/" + name).c_str()); }

void Load(const char* name, int sprite) {
    LoadSpriteImage(InFolder(name), sprite);
    Record(std::string("load_") + name, RtErrorState.errorCode);
}

void Quad(float l, float t, float r, float b, float u0, float v0, float u1, float v1, int colour) {
    AddPolygonVertex(l, t, u0, v0, colour);
    AddPolygonVertex(r, t, u1, v0, colour);
    AddPolygonVertex(r, b, u1, v1, colour);
    AddPolygonVertex(l, b, u0, v1, colour);
}

// A quad as a list of two triangles, split along its top-right to bottom-left diagonal.
void QuadTriangles(float l, float t, float r, float b, float u0, float v0, float u1, float v1, int upper,
                   int lower) {
    AddPolygonVertex(l, t, u0, v0, upper);
    AddPolygonVertex(r, t, u1, v0, upper);
    AddPolygonVertex(l, b, u0, v1, upper);
    AddPolygonVertex(r, t, u1, v0, lower);
    AddPolygonVertex(r, b, u1, v1, lower);
    AddPolygonVertex(l, b, u0, v1, lower);
}

// Two columns of a strip: (l, t), (l, b), (r, t), (r, b).
void StripColumns(float l, float t, float r, float b, float u0, float v0, float u1, float v1, int colour) {
    AddPolygonVertex(l, t, u0, v0, colour);
    AddPolygonVertex(l, b, u0, v1, colour);
    AddPolygonVertex(r, t, u1, v0, colour);
    AddPolygonVertex(r, b, u1, v1, colour);
}

void DrawPrimitives() {
    PlotPixel(5, 200, 0x0000ff);
    PlotPixel(8, 200, kKey);  // blending off: drawn in the key colour
    DrawLineSegment(2, 2, 2, 2, 0x00ff00);
    DrawLineSegment(10, 20, 30, 20, 0xff0000);
    DrawLineSegment(40, 10, 40, 30, 0xffff00);
    DrawLineSegment(50, 10, 60, 20, 0xff00ff);
    FillRectangle(10, 40, -5, 8, 0x00ffff);  // columns 6 to 10
    FillRectangle(20, 40, 0, 8, 0xffffff);   // nothing
    FillRectangle(30, 47, 6, -8, 0x4080c0);  // rows 40 to 47
    FillRectangle(50, 40, 4, 3, 0x102030);
}

void DrawPolygons() {
    // A coloured fan, a list with one colour per triangle, a strip broken in two.
    BeginPolygon(-1, 0);
    Quad(100, 20, 120, 40, 0, 0, 0, 0, 0x2060a0);
    FlushPolygon();
    BeginPolygon(-1, 1);
    QuadTriangles(100, 50, 120, 70, 0, 0, 0, 0, 0x0000c0, 0x00c000);
    FlushPolygon();
    BeginPolygon(-1, 2);
    NewPolygonStrip();  // empty buffer: nothing
    StripColumns(130, 20, 140, 30, 0, 0, 0, 0, 0xc08040);
    NewPolygonStrip();
    NewPolygonStrip();  // the second call adds nothing
    StripColumns(150, 20, 160, 30, 0, 0, 0, 0, 0xc08040);
    FlushPolygon();

    // White vertices at full alpha draw in the current colour: no colour array.
    BeginPolygon(-1, 0);
    Quad(170, 20, 180, 30, 0, 0, 0, 0, 0xffffff);
    glColor4ub(200, 0, 0, 255);
    FlushPolygon();
    glColor4ub(255, 255, 255, 255);

    // Flushed twice under additive blending: added twice.
    BeginPolygon(-1, 0);
    Quad(170, 40, 180, 50, 0, 0, 0, 0, 0x202020);
    SetBlendMode(1);
    FlushPolygon();
    FlushPolygon();
    SetBlendMode(0);

    // An empty polygon, a strip break without vertices and an unknown mode draw nothing.
    BeginPolygon(-1, 0);
    FlushPolygon();
    BeginPolygon(-1, 7);
    Quad(170, 60, 180, 70, 0, 0, 0, 0, 0x00ff00);
    FlushPolygon();

    // The 10 x 6 pattern at twice its size as a textured fan, list and strip;
    // u and v are image pixels with v from the top.
    SetTextureSmoothing(0);
    BeginPolygon(kPattern, 0);
    Quad(200, 20, 220, 32, 0, 0, 10, 6, 0xffffff);
    FlushPolygon();
    BeginPolygon(kPattern, 1);
    QuadTriangles(230, 20, 250, 32, 0, 0, 10, 6, 0xffffff, 0xffffff);
    FlushPolygon();
    // Two strips: the left and right halves of the picture, 10 pixels apart.
    BeginPolygon(kPattern, 2);
    StripColumns(260, 20, 270, 32, 0, 0, 5, 6, 0xffffff);
    NewPolygonStrip();
    StripColumns(280, 20, 290, 32, 5, 0, 10, 6, 0xffffff);
    FlushPolygon();
    SetViewport(0, 0, 0, 0);
}

void RecordSlot(const std::string& name, int sprite) {
    const SpriteSlot& s = EngineDisplay->sprites[sprite];
    Record(name + "_texture_width", s.textureWidth);
    Record(name + "_texture_height", s.textureHeight);
    Record(name + "_image_width", s.imageWidth);
    Record(name + "_image_height", s.imageHeight);
    Record(name + "_u_extent_x1024", static_cast<long long>(s.uExtent * 1024));
    Record(name + "_v_extent_x1024", static_cast<long long>(s.vExtent * 1024));
}

void GrabAndCollide() {
    // 17 x 1 makes a 32 x 16 texture; the same size again keeps it.
    Record("grab_result", GrabScreenToSprite(kGrabbedThin, 0, 0, 17, 1));
    RecordSlot("thin", kGrabbedThin);
    const std::uint32_t texture = EngineDisplay->sprites[kGrabbedThin].texture;
    GrabScreenToSprite(kGrabbedThin, 5, 5, 17, 1);
    Record("thin_regrab_same_texture", EngineDisplay->sprites[kGrabbedThin].texture == texture);
    Record("grab_below_table", GrabScreenToSprite(-1, 0, 0, 8, 8));
    Record("grab_above_table", GrabScreenToSprite(65536, 0, 0, 8, 8));

    // The coloured fan, grabbed whole, drawn again at (100, 150).
    GrabScreenToSprite(kGrabbed, 100, 20, 20, 20);
    RecordSlot("box", kGrabbed);
    SetTextureSmoothing(0);
    DrawSpriteAt(kGrabbed, 100, 150);

    // A key-coloured square with one drawn pixel, grabbed: only that pixel is solid.
    FillRectangle(200, 150, 16, 16, kKey);
    PlotPixel(205, 157, 0xffffff);
    GrabScreenToSprite(kGrabbedBox, 200, 150, 16, 16);
    Record("grabbed_hit_pixel", SpritesCollide(kGrabbedBox, 0, 0, kDot, 4, 6));
    Record("grabbed_miss_pixel", SpritesCollide(kGrabbedBox, 0, 0, kDot, 5, 6));
    // Grabbed again after a change: the next test makes a new mask.
    PlotPixel(205, 157, kKey);
    PlotPixel(210, 160, 0xffffff);
    GrabScreenToSprite(kGrabbedBox, 200, 150, 16, 16);
    Record("regrabbed_old_pixel", SpritesCollide(kGrabbedBox, 0, 0, kDot, 4, 6));
    Record("regrabbed_new_pixel", SpritesCollide(kGrabbedBox, 0, 0, kDot, 9, 9));
    FillRectangle(200, 150, 16, 16, kBackground);

    // Loaded sprites: 16 x 16 opaque squares, a transparent one, a 4 x 4 with
    // pixel (1, 1) solid, and two 16 x 16 frames of which only frame 1 is solid.
    struct Case {
        const char* name;
        int a, x1, y1, b, x2, y2;
    };
    const Case cases[] = {
        {"opaque_touching", kOpaque, 0, 0, kOpaque2, 16, 0},    {"opaque_sharing_column", kOpaque, 0, 0, kOpaque2, 15, 0},
        {"opaque_touching_below", kOpaque, 0, 0, kOpaque2, 0, 16}, {"opaque_sharing_row", kOpaque, 0, 0, kOpaque2, 0, 15},
        {"clear_over_opaque", kClear, 0, 0, kOpaque, 0, 0},     {"dots_odd_row_column", kDot, 0, 0, kDot2, 0, 0},
        {"dots_apart", kDot, 0, 0, kDot2, 1, 0},                {"dot_in_square", kDot, 100, 100, kOpaque, 101, 101},
        {"dot_beside_square", kDot, 100, 100, kOpaque, 102, 101}, {"below_table", -1, 0, 0, kOpaque, 0, 0},
        {"above_table", kOpaque, 0, 0, 70000, 0, 0},
    };
    for (const Case& c : cases) Record("collide_" + std::string(c.name), SpritesCollide(c.a, c.x1, c.y1, c.b, c.x2, c.y2));

    SetAnimFrameSize(kFrames, 16, 16);
    Record("anim_solid_frame", AnimFramesCollide(kFrames, 1, 0, 0, kOpaque, 0, 8, 8));
    Record("anim_clear_frame", AnimFramesCollide(kFrames, 0, 0, 0, kOpaque, 0, 8, 8));
    Record("anim_whole_square", AnimFramesCollide(kOpaque, 3, 0, 0, kOpaque2, 9, 15, 15));
    Record("anim_whole_square_touching", AnimFramesCollide(kOpaque, 3, 0, 0, kOpaque2, 9, 16, 15));
    Record("anim_outside_table", AnimFramesCollide(kFrames, 1, 0, 0, -3, 0, 0, 0));
}

void ReadBack() {
    const struct {
        const char* name;
        int x, y;
    } points[] = {{"pixel", 5, 200}, {"key_pixel", 8, 200}, {"line_point", 2, 2}, {"line_end", 30, 20},
                  {"rect_left", 6, 40}, {"rect_right", 10, 47}, {"outside_left", -1, 5}, {"outside_right", 320, 5},
                  {"outside_below", 5, 240}, {"far_outside", -100000, 100000}};
    for (const auto& p : points) Record("read_" + std::string(p.name), ReadPixelColour(p.x, p.y));
    GLint alphaBits = -1;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    Record("alpha_bits", alphaBits);
    Record("probe_key", static_cast<long long>(EngineDisplay->ProbeKeyColour()));
    Record("probe_left_pixel", ReadPixelColour(4, 4));
}

void Save() {
    std::string pixels(320 * 240 * 3, '\0');
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 320, 240, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    WriteFile("pixels.rgb", pixels);
    const struct {
        const char* name;
        int sprite;  // -1: the screen
        const char* file;
    } saves[] = {{"screen_png", -1, "screen.png"}, {"screen_bmp", -1, "screen.bmp"},
                 {"sprite_png", kPattern, "sprite.png"}, {"sprite_bmp", kPattern, "sprite.bmp"},
                 {"grabbed_png", kGrabbed, "grabbed.png"}, {"empty_sprite", 99, "empty.png"},
                 {"sprite_above_table", 70000, "above.png"}, {"missing_folder", kPattern, "no/such/folder.png"}};
    for (const auto& s : saves) {
        const RtString name = InFolder(s.file);
        if (s.sprite < 0) SaveScreenImage(name);
        else SaveSpriteImage(name, s.sprite);
        Record("save_" + std::string(s.name), RtErrorState.errorCode);
    }
    SaveScreenImage(RtString("mem://       0.       0"));
    Record("save_memory_name", RtErrorState.errorCode);
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    Load("opaque16.png", kOpaque);
    Load("opaque16.png", kOpaque2);
    Load("clear16.png", kClear);
    Load("dot4.png", kDot);
    Load("dot4.png", kDot2);
    Load("frames.png", kFrames);
    Load("pattern.png", kPattern);
    for (int frame = 0; frame < 2; ++frame) {
        EngineDisplay->ClearToColour(kBackground);
        DrawPrimitives();
        DrawPolygons();
        if (frame == 1) {
            ReadBack();
            GrabAndCollide();
            Save();
            SetTransparentColour(0x123456);
            Record("key_colours", EngineDisplay->spriteKeyColour == 0x123456 && EngineDisplay->fontKeyColour == 0x123456);
            Record("done", 1);
            WriteFile("results.txt", Results);
        }
        PresentFrame();
    }
    EndProgram();
}
