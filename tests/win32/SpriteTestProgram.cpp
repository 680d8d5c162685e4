// A program on the real shell that loads a keyed PNG sprite, draws it four ways and writes the pixels back.
//
// In the temporary folder it writes "sprite.png" (8 x 4 RGB, no alpha, three
// pixels of the sprite key colour), draws the sprite whole at (10, 10),
// rotated by 90 at (100, 10), zoomed by 2 at (200, 10) and anim frame 3 of
// 4 x 2 frames at (10, 100) over a grey clear colour with smoothing off,
// writes the back buffer as read before the swap to "pixels.rgb" (320 x 240,
// RGB, bottom row first) and the loads' outcomes to "loads.txt". Before its
// first clear it draws the lowest frame number of a sprite with a negative
// frame width, which must not end the program. Empty slots, one of them
// keeping the frame size of the sprite it held, are drawn in every way at
// (10, 150) to (130, 185), where they must leave the background.
#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"

namespace {

constexpr int kSpriteWidth = 8;
constexpr int kSpriteHeight = 4;

bool IsKeyPixel(int c, int r) { return (c == 0 && r == 0) || (c == 3 && r == 1) || (c == 7 && r == 3); }

// An RGB PNG: without alpha the key colour applies.
bool WriteSpritePng(const std::string& path) {
    return qvxtest::WriteRgbPng(path, kSpriteWidth, kSpriteHeight, [](int c, int r) {
        return IsKeyPixel(c, r) ? qvxtest::Rgb{255, 0, 128} : qvxtest::Rgb{32 * c + 16, 64 * r + 32, 0};
    });
}

// "name error width height" of one load into sprite.
std::string LoadOutcome(const char* label, const std::string& path, int sprite) {
    LoadSpriteImage(RtString(path.c_str()), sprite);
    const int error = RtErrorState.errorCode;
    int width = -1;
    int height = -1;
    QuerySpriteSize(sprite, width, height);
    return std::string(label) + " " + std::to_string(error) + " " + std::to_string(width) + " " +
           std::to_string(height) + "\n";
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    const std::string png = qvxtest::TempFile("sprite.png");
    std::string loads = std::string("written ") + (WriteSpritePng(png) ? "1" : "0") + "\n";

    // Bad files: garbage, a truncated PNG, a missing file; and slots outside the table.
    qvxtest::WriteTempFile("garbage.png", "not an image at all");
    std::vector<char> whole;
    if (FILE* file = std::fopen(png.c_str(), "rb")) {
        for (int ch; (ch = std::fgetc(file)) != EOF;) whole.push_back(static_cast<char>(ch));
        std::fclose(file);
    }
    qvxtest::WriteTempFile("truncated.png", std::string(whole.data(), whole.size() / 2));
    loads += LoadOutcome("good", png, 1);
    loads += LoadOutcome("garbage", qvxtest::TempFile("garbage.png"), 1);
    loads += LoadOutcome("truncated", qvxtest::TempFile("truncated.png"), 2);
    loads += LoadOutcome("missing", qvxtest::TempFile("missing.png"), 3);
    loads += LoadOutcome("below", png, -1);
    loads += LoadOutcome("above", png, 70000);
    qvxtest::WriteTempFile("loads.txt", loads);

    LoadAnimSprite(RtString(png.c_str()), 0, 4, 2);
    // -1 frames per row: the lowest frame number divided by it must not trap.
    LoadAnimSprite(RtString(png.c_str()), 4, -kSpriteWidth, kSpriteHeight);
    LoadAnimSprite(RtString(png.c_str()), 5, 4, 2);
    LoadSpriteImage(RtString(qvxtest::TempFile("missing.png").c_str()), 5);
    for (int frame = 0; frame < 2; ++frame) {
        if (frame == 0) {
            const int lowest = std::numeric_limits<int>::min();
            DrawAnimFrame(4, lowest, 50, 50);
            DrawAnimFrameStretched(4, lowest, 50, 50, 8, 8);
            DrawAnimFrameRotatedZoomed(4, lowest, 50, 50, 30, 2);
        }
        EngineDisplay->ClearToColour(0x303030);
        EngineDisplay->SetSmoothing(0);
        DrawSpriteAt(0, 10, 10);
        DrawSpriteRotated(0, 100, 10, 90);
        DrawSpriteZoomed(0, 200, 10, 2, 2);
        DrawAnimFrame(0, 3, 10, 100);
        DrawSpriteAt(-5, 50, 50);
        DrawSpriteAt(70000, 50, 50);
        DrawAnimFrame(70000, 1, 50, 50);
        DrawSpriteAt(2, 10, 150);
        DrawSpriteStretched(2, 20, 150, 15, 15);
        DrawSpriteZoomed(2, 40, 150, 2, 2);
        DrawAnimFrame(5, 0, 60, 150);
        DrawAnimFrameStretched(5, 0, 70, 150, 15, 15);
        DrawAnimFrameRotatedZoomed(5, 1, 100, 155, 30, 2);
        if (frame == 1) {
            std::vector<unsigned char> pixels(320 * 240 * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, 320, 240, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
            qvxtest::WriteTempFile("pixels.rgb", std::string(pixels.begin(), pixels.end()));
        }
        PresentFrame();
    }
    EndProgram();
}
