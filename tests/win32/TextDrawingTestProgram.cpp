// A program on the real shell that prints text in loaded and built-in fonts, blends, and writes what it saw.
//
// It draws what TextDrawingLayout.h lays out, writes the back buffer as read
// before the swap of its second frame to "pixels.rgb" (320 x 240, RGB, bottom
// row first) and the outcomes of the font, screen and timing commands to
// "results.txt", one "name values..." line each.
#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "gfx2d/media/ImageFiles.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/TextDrawingLayout.h"
#include "tests/win32/support/TestProgram.h"

using namespace textlayout;

namespace {

// Slot numbers that LoadSprites fills and DrawFrame draws from. They differ so that no image
// replaces another.
constexpr int kBlendSprite = 10;
constexpr int kBillSprite = 11;
constexpr int kDuoSprite = 12;
// No pixel of the sheets is white: nothing is written as the key colour.
constexpr std::uint32_t kNoKeyShown = 0xFFFFFF00u;

// A 24-bit BMP of the sheet, so the font key colour applies to it.
void WriteSheet(const FontSheet& sheet) {
    std::vector<std::uint8_t> bgr;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            // Division picks the cell and the remainder picks the place in it. Pixel (9, 6) of the
            // 64 x 40 sheet is column 2, row 1, place (1, 1), so its colour is red 40, green 24,
            // blue 58.
            const Rgba p = SheetPixel(sheet, x / sheet.CellWidth(), y / sheet.CellHeight(), x % sheet.CellWidth(),
                                      y % sheet.CellHeight());
            bgr.insert(bgr.end(), {static_cast<std::uint8_t>(p.b), static_cast<std::uint8_t>(p.g),
                                   static_cast<std::uint8_t>(p.r)});
        }
    WriteImageFile(qvxtest::TempFile(sheet.file).c_str(), bgr.data(), sheet.width, sheet.height, sheet.width,
                   sheet.height, true, kNoKeyShown);
}

// The callback receives column and row, row 0 first. It is a plain function pointer, so a lambda
// passed here must not capture anything. The path comes back so that the call can sit inside a
// load command.
std::string WritePng(const char* name, int width, int height, Rgba (*pixel)(int, int)) {
    std::vector<std::uint8_t> rgba;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const Rgba p = pixel(c, r);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                     static_cast<std::uint8_t>(p.b), static_cast<std::uint8_t>(p.a)});
        }
    const std::string path = qvxtest::TempFile(name);
    WritePngFile(path.c_str(), rgba.data(), width, height);
    return path;
}

std::string Text(double value) {
    char text[64];
    // Six significant digits without trailing zeros: 1000 / 30 becomes "33.3333" and 1.0 becomes
    // "1". The test compares these strings exactly.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Collects the lines in call order. The test compares the whole text at once, so adding, dropping
// or moving a Line call means changing its expected string too.
class Results {
public:
    void Line(const char* name, std::initializer_list<double> values) {
        text_ += name;
        for (double v : values) text_ += " " + Text(v);
        text_ += "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Loads an image into a font slot and records the error code, the selected font and that font's
// glyph size. The size query takes no slot, so it measures whichever font is current after the
// load.
void LoadFont(Results& out, const char* label, const std::string& name, int font) {
    LoadFontImage(RtString(name.c_str()), font);
    RtNumber w = -1;
    RtNumber h = -1;
    QueryFontCharSize(w, h);
    out.Line(label, {static_cast<double>(RtErrorState.errorCode), static_cast<double>(CurrentFont), w, h});
}

void FontCommands(Results& out) {
    WriteSheet(kSheet128);
    WriteSheet(kSheet256);
    SelectFont(40);
    out.Line("select_40", {static_cast<double>(CurrentFont)});
    SelectFont(-3);
    out.Line("select_minus_3", {static_cast<double>(CurrentFont)});
    const std::string missing = qvxtest::TempFile("missing.png");
    LoadFont(out, "missing_5", missing, kBuiltinFont);
    // Selects another font first, so the record can tell whether emptying slot 5 moves the
    // selection. The test expects it to stay at 3.
    SelectFont(3);
    LoadFontImage(RtString(""), kBuiltinFont);
    // Slot 5 is not the current font here, so its size is asked for by number.
    const FontGlyphSize emptied = EngineDisplay->FontCharSize(kBuiltinFont);
    out.Line("empty_5", {static_cast<double>(RtErrorState.errorCode), static_cast<double>(CurrentFont),
                         static_cast<double>(emptied.width), static_cast<double>(emptied.height)});
    // Fills slot 5 again after the empty name cleared it; DrawFrame prints with this font.
    LoadFont(out, "missing_5_again", missing, kBuiltinFont);
    LoadFont(out, "missing_40", missing, 40);
    // The load into 40 ended up in slot 31, as the test's expected line shows, so that is the slot
    // to empty again.
    LoadFontImage(RtString(""), 31);
    LoadFont(out, "sheet_128", qvxtest::TempFile(kSheet128.file), kFont128);
    LoadFont(out, "sheet_256", qvxtest::TempFile(kSheet256.file), kFont256);
}

// Asks each screen and viewport size through both the int and the RtNumber overloads. The changed
// settings are put back on the way, because the frames are drawn afterwards.
void ScreenQueries(Results& out) {
    int w, h;
    RtNumber nw, nh;
    QueryScreenSize(w, h);
    QueryScreenSize(nw, nh);
    out.Line("screen", {static_cast<double>(w), static_cast<double>(h), nw, nh});
    EngineDisplay->rotated = 1;
    QueryScreenSize(w, h);
    QueryScreenSize(nw, nh);
    EngineDisplay->rotated = 0;
    out.Line("screen_rotated", {static_cast<double>(w), static_cast<double>(h), nw, nh});
    int x, y;
    RtNumber nx, ny;
    SetViewport(10, 20, 100, 50);
    QueryViewport(x, y, w, h);
    QueryViewport(nx, ny, nw, nh);
    out.Line("viewport", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                          static_cast<double>(h), nx, ny, nw, nh});
    // A width or height of zero or less stands for the whole screen: the test expects 5 6 320 240.
    SetViewport(5, 6, 0, -1);
    QueryViewport(x, y, w, h);
    out.Line("viewport_whole", {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                                static_cast<double>(h)});
    SetViewport(0, 0, 0, 0);
    out.Line("fullscreen", {static_cast<double>(IsFullscreen())});
    // The fraction is dropped: the expected period is 1000 / 30 = 33.3333, where 30.9 would give
    // 32.3625. A rate of 0 is expected to give a period of 2.
    LimitFrameRate(30.9);
    const double period30 = EngineDisplay->framePeriod;
    LimitFrameRate(0);
    const double period0 = EngineDisplay->framePeriod;
    LimitFrameRate(60);
    out.Line("frame_period", {period30, period0});
    SetTextureSmoothing(0);
    const int off = EngineDisplay->smoothing;
    SetTextureSmoothing(7);
    out.Line("smoothing", {static_cast<double>(off), static_cast<double>(EngineDisplay->smoothing)});
}

void LoadSprites() {
    // The row is ignored, so both rows of the blend sprite are alike. The temporary path string
    // lives until the whole statement ends, which keeps c_str() valid during the load.
    LoadSpriteImage(RtString(WritePng("blend.png", kBlendWidth, kBlendHeight, [](int c, int) {
                                 return kBlendPixels[c];
                             }).c_str()),
                    kBlendSprite);
    LoadSpriteImage(RtString(WritePng("bill.png", kBillWidth, kBillHeight, BillPixel).c_str()), kBillSprite);
    LoadSpriteImage(RtString(WritePng("duo.png", 2, 1, [](int c, int) { return c == 0 ? kDuoLeft : kDuoRight; })
                                 .c_str()),
                    kDuoSprite);
}

std::vector<unsigned char> ReadScreen() {
    std::vector<unsigned char> pixels(kScreenWidth * kScreenHeight * 3);
    // No padding between rows, so the data fills exactly 320 x 240 x 3 = 230400 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A projection of the screen with y upward, as 3D scenes have it.
void UseUpwardScreenProjection() {
    // Both matrices are overwritten, not saved, so DrawFrame draws its sprites and 2D texts before
    // calling this.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kScreenWidth, 0, kScreenHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void DrawFrame(Results& out, bool record) {
    EngineDisplay->ClearToColour(kBackgroundColour);
    SetTextureSmoothing(0);
    SelectFont(kFont128);
    PrintText(RtString(kText128), kText128X, kText128Y);
    SelectFont(kFont256);
    PrintText(RtString(kText256), kText256X, kText256Y);
    SelectFont(kBuiltinFont);
    PrintText(RtString(kBuiltinText), kBuiltinTextX, kBuiltinTextY);
    PrintNumber(kNumber, kNumberX, kNumberY);

    for (int k = 0; k < static_cast<int>(std::size(kBlendModes)); ++k) {
        SetBlendMode(kBlendModes[k]);
        DrawSpriteAt(kBlendSprite, BlendX(k), kBlendY);
    }
    // Back to mode 0, or the sprites below would be drawn with the last blend mode, 3.0.
    SetBlendMode(0);

    DrawSpriteAt(kBillSprite, kBillSpriteX, kBillSpriteY);
    EngineDisplay->DrawSpriteBillboard(kBillSprite, kBillboardX, kBillboardY, 0, kBillScale);
    glPushMatrix();
    // The call made last acts on the point first: (10, 0) turns to (0, 10), then moves to (150,
    // 130). With the two calls swapped it would land at (-120, 160), off the screen.
    glTranslatef(kTurnedX, kTurnedY, 0);
    glRotatef(90, 0, 0, 1);
    EngineDisplay->DrawSpriteBillboard(kBillSprite, kTurnedPointX, 0, 0, kBillScale);
    glPopMatrix();

    SetTextureSmoothing(1);
    DrawSpriteStretched(kDuoSprite, kDuoSmoothX, kDuoY, kDuoWidth, kDuoHeight);
    SetTextureSmoothing(0);
    DrawSpriteStretched(kDuoSprite, kDuoNearestX, kDuoY, kDuoWidth, kDuoHeight);

    UseUpwardScreenProjection();
    EngineDisplay->PrintText3D(kFont128, kText3D, kScreenText3DX, kText3DY, 0, 0);
    EngineDisplay->PrintText3D(kFont128, kText3D, kSquareText3DX, kText3DY, 0, kSquareText3DSize);

    // A point whose projected w is 0, and an empty text, draw nothing; the
    // 3D print leaves culling and lighting as it found them.
    const std::vector<unsigned char> before = ReadScreen();
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    // Stored by columns, so elements 3, 7, 11 and 15 make up w. All four are 0, which gives w = 0
    // for every point.
    const GLfloat noW[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(noW);
    glMatrixMode(GL_MODELVIEW);
    EngineDisplay->PrintText3D(kFont128, kText3D, 0.5f, 0.5f, 0, 0);
    const double culling = glIsEnabled(GL_CULL_FACE);
    const double lighting = glIsEnabled(GL_LIGHTING);
    SetViewport(0, 0, 0, 0);
    PrintText(RtString(""), 100, 100);
    // Only one frame may record, or the lines would appear twice in the results.
    if (record) {
        out.Line("zero_w_states", {culling, lighting});
        out.Line("nothing_drawn", {ReadScreen() == before ? 1.0 : 0.0});
        const std::vector<unsigned char> pixels = ReadScreen();
        qvxtest::WriteTempFile("pixels.rgb", std::string(pixels.begin(), pixels.end()));
    }
}

void FreeFontSlots(Results& out) {
    // Fills every slot but the last. Slot 31 is then emptied, and the test still expects -1, so an
    // empty slot 31 does not count as free. This replaces the sheet fonts, so it must follow the
    // drawing.
    for (int font = 0; font < kFontSlotCount - 1; ++font) EngineDisplay->InstallBuiltinFont(font);
    LoadFontImage(RtString(""), 31);
    out.Line("free_none", {static_cast<double>(FindFreeFontSlot())});
    LoadFontImage(RtString(""), 7);
    out.Line("free_seven", {static_cast<double>(FindFreeFontSlot())});
}

}  // namespace

// Just the null entry, so the program offers no callable functions. Without extern a const table
// would be private to this file.
extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    Results out;
    out.Line("start_frame_time", {GetFrameTime()});
    int w = -1;
    int h = -1;
    QueryFontCharSize(w, h);
    out.Line("start_font", {static_cast<double>(CurrentFont), static_cast<double>(w), static_cast<double>(h)});
    // Font 0 was loaded at start-up, so the first free slot is expected to be 1.
    out.Line("start_free", {static_cast<double>(FindFreeFontSlot())});
    FontCommands(out);
    ScreenQueries(out);
    LoadSprites();
    for (int frame = 0; frame < 2; ++frame) {
        DrawFrame(out, frame == 1);
        // The frame's pixels are read before this call, since a back buffer's contents are not
        // guaranteed after a swap.
        PresentFrame();
    }
    out.Line("frame_time_positive", {GetFrameTime() > 0 ? 1.0 : 0.0});
    FreeFontSlots(out);
    qvxtest::WriteTempFile("results.txt", out.text());
    EndProgram();
}
