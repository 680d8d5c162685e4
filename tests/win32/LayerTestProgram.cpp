// A program on the real shell that loads, draws, grabs and cross-fades background layers and writes what it saw.
//
// It writes its pictures as PNG files into the temporary folder, the layers'
// records and the commands' outcomes to "layers.txt", and back-buffer dumps
// (320 x 240 RGB, bottom row first) of the screens that LayerTest.cpp checks.
#include <windows.h>

#include <GL/gl.h>

#include <cstring>
#include <sstream>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/BackgroundCommands.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/LayerPictures.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/EngineGlobals.h"

namespace {

using namespace layertest;

std::ostringstream Record;

// Armed right before a cross-fade: the first frame end after it, which runs
// the message hook for the message posted then, dumps the finished frame.
bool FadeCaptureArmed = false;

RtNumber CaptureFadeFrame() {
    if (FadeCaptureArmed) {
        FadeCaptureArmed = false;
        qvxtest::DumpBackBuffer("fade_first.rgb");
    }
    return 0;
}

std::string Path(const char* name) { return qvxtest::TempFile(name); }

// "columns rows" and, for each tile of the grid, "c,r:TWxTH/twxth".
std::string LayerText(int n) {
    const BackgroundLayer& layer = EngineDisplay->layers[n];
    std::ostringstream text;
    text << layer.columnCount << " " << layer.rowCount;
    for (int c = 0; c < layer.columnCount; ++c)
        for (int r = 0; r < layer.rowCount; ++r) {
            const int i = c * kLayerGridSide + r;
            text << " " << c << "," << r << ":" << layer.textureWidths[i] << "x" << layer.textureHeights[i] << "/"
                 << layer.tileWidths[i] << "x" << layer.tileHeights[i];
        }
    return text.str();
}

bool SameLayer(const BackgroundLayer& a, const BackgroundLayer& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void DrawShifted(int layer, int dx, int dy) {
    EngineDisplay->ClearToColour(kClearColour);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
    EngineDisplay->DrawBackgroundLayer(layer);
    glLoadIdentity();
}

void WritePictures() {
    const bool written = qvxtest::WriteRgbPng(Path("wide.png"), 640, 480, Background) &&
                         qvxtest::WriteRgbPng(Path("long.png"), 2000, 300, Background) &&
                         qvxtest::WriteRgbPng(Path("edge.png"), 4096, 8, Background) &&
                         qvxtest::WriteRgbPng(Path("huge.png"), 4097, 8, Background) &&
                         qvxtest::WriteRgbPng(Path("tall.png"), 8, 4097, Background) &&
                         qvxtest::WriteRgbPng(Path("fade.png"), 320, 240, FadePicture);
    qvxtest::WriteTempFile("garbage.png", "not a picture");
    Record << "written " << written << "\n";
}

// A background larger than one tile: drawn by the command and by the frame end.
void LoadWideBackground() {
    EngineDisplay->ClearToColour(kClearColour);
    LoadBackgroundImage(RtString(Path("wide.png").c_str()));
    Record << "wide " << RtErrorState.errorCode << " " << LayerText(0) << "\n";
    qvxtest::DumpBackBuffer("wide_now.rgb");
    PresentFrame();
    qvxtest::DumpBackBuffer("wide_frame.rgb");
    DrawShifted(0, kWideShiftX, kWideShiftY);
    qvxtest::DumpBackBuffer("wide_shifted.rgb");
}

void LoadLongLayer() {
    const bool loaded = EngineDisplay->LoadBackgroundLayer(4, Path("long.png").c_str());
    Record << "long " << loaded << " " << LayerText(4) << "\n";
    DrawShifted(4, kLongShiftX, kLongShiftY);
    qvxtest::DumpBackBuffer("long_shifted.rgb");
}

// Pictures beyond the 8 x 8 grid and layer numbers outside the table.
void LoadLimits() {
    const bool edge = EngineDisplay->LoadBackgroundLayer(6, Path("edge.png").c_str());
    Record << "edge " << edge << " " << EngineDisplay->layers[6].columnCount << " "
           << EngineDisplay->layers[6].rowCount << "\n";
    for (const char* name : {"huge.png", "tall.png"}) {
        const BackgroundLayer before = EngineDisplay->layers[6];
        const bool loaded = EngineDisplay->LoadBackgroundLayer(6, Path(name).c_str());
        Record << name << " " << loaded << " unchanged " << SameLayer(before, EngineDisplay->layers[6]) << "\n";
    }
    const BackgroundLayer before = EngineDisplay->layers[6];
    const bool below = EngineDisplay->LoadBackgroundLayer(-1, Path("wide.png").c_str());
    const bool above = EngineDisplay->LoadBackgroundLayer(kBackgroundLayerCount, Path("wide.png").c_str());
    for (int n : {-1, kBackgroundLayerCount, 1000000}) {
        EngineDisplay->DrawBackgroundLayer(n);
        EngineDisplay->GrabScreenToLayer(n);
        EngineDisplay->DeleteBackgroundLayer(n);
    }
    Record << "outside " << below << " " << above << " unchanged " << SameLayer(before, EngineDisplay->layers[6])
           << "\n";
}

// The command's failures: error 3, no layer 0 and a black screen.
void LoadBackgroundFailures() {
    for (const char* name : {"missing.png", "huge.png"}) {
        EngineDisplay->ClearToColour(kClearColour);
        LoadBackgroundImage(RtString(Path("wide.png").c_str()));
        LoadBackgroundImage(RtString(Path(name).c_str()));
        Record << "command " << name << " " << RtErrorState.errorCode << " " << LayerText(0) << "\n";
    }
    qvxtest::DumpBackBuffer("failed.rgb");
}

// The wide background with a mark on it, grabbed and drawn over another colour.
void GrabScreen() {
    LoadBackgroundImage(RtString(Path("wide.png").c_str()));
    PresentFrame();
    FillRectangle(kMarkLeft, kMarkTop, kMarkWidth, kMarkHeight, static_cast<int>(kMarkColour));
    EngineDisplay->GrabScreenToLayer(5);
    Record << "grab " << LayerText(5) << "\n";
    const std::uint32_t texture = EngineDisplay->layers[5].textures[0];
    EngineDisplay->ClearToColour(kSecondClearColour);
    EngineDisplay->DrawBackgroundLayer(5);
    qvxtest::DumpBackBuffer("grab.rgb");
    EngineDisplay->GrabScreenToLayer(5);
    Record << "regrab reused " << (EngineDisplay->layers[5].textures[0] == texture) << "\n";
    GrabScreenToBackground();
    Record << "background grab " << LayerText(0) << "\n";
}

// From the wide background to the fade picture in no time, then the failures.
void CrossFade() {
    LoadBackgroundImage(RtString(Path("wide.png").c_str()));
    PresentFrame();
    FadeCaptureArmed = true;
    PostMessageA(static_cast<HWND>(EngineDisplay->window), WM_NULL, 0, 0);
    CrossFadeBackground(RtString(Path("fade.png").c_str()), 0);
    Record << "fade " << RtErrorState.errorCode << " captured " << !FadeCaptureArmed << " layer0 " << LayerText(0)
           << " layer1 " << LayerText(1) << " layer2 " << LayerText(2) << "\n";
    qvxtest::DumpBackBuffer("fade_after.rgb");

    const std::string screen = qvxtest::ReadBackBuffer();
    const BackgroundLayer background = EngineDisplay->layers[0];
    CrossFadeBackground(RtString(Path("missing.png").c_str()), 0);
    Record << "fade missing " << RtErrorState.errorCode << " screen unchanged " << (qvxtest::ReadBackBuffer() == screen)
           << " layer0 unchanged " << SameLayer(background, EngineDisplay->layers[0]) << "\n";

    CrossFadeBackground(RtString(Path("garbage.png").c_str()), 0);
    Record << "fade garbage " << RtErrorState.errorCode << " layer0 " << LayerText(0) << "\n";
}

// Deleting a layer frees the tiles that a smaller grab left outside its
// counts; clearing everything empties all layers and sprites.
void DeleteEverything() {
    EngineDisplay->LoadBackgroundLayer(7, Path("wide.png").c_str());
    const std::uint32_t outside = EngineDisplay->layers[7].textures[kLayerGridSide];
    EngineDisplay->GrabScreenToLayer(7);
    Record << "stale " << LayerText(7) << " kept " << (glIsTexture(outside) == GL_TRUE);
    EngineDisplay->DeleteBackgroundLayer(7);
    Record << " deleted " << (glIsTexture(outside) == GL_FALSE) << "\n";

    EngineDisplay->GrabScreenToSprite(20, 0, 0, 8, 8);
    const std::uint32_t tile = EngineDisplay->layers[4].textures[0];
    EngineDisplay->ClearAllSpritesAndLayers();
    int columns = 0;
    for (const BackgroundLayer& layer : EngineDisplay->layers) columns += layer.columnCount;
    Record << "cleared columns " << columns << " sprite " << EngineDisplay->SpriteSize(20).width << " tile deleted "
           << (tile != 0 && glIsTexture(tile) == GL_FALSE) << "\n";
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{CaptureFadeFrame, "QVX_WIN32_MSG"}, {nullptr, nullptr}};

// Debug mode keeps the program from pausing while another test's window has the focus.
void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 1); }

RtNumber GameMain() {
    WritePictures();
    LoadWideBackground();
    LoadLongLayer();
    LoadLimits();
    LoadBackgroundFailures();
    GrabScreen();
    CrossFade();
    DeleteEverything();
    qvxtest::WriteTempFile("layers.txt", Record.str());
    EndProgram();
}
