// The game's high-score check on the real shell, driven by the test's real
// keys: a finished game of 30000 points earns place 3 of the default table,
// a name is entered and the table is shown.
//
// The link wraps PresentFrame, so every frame is read back before its frame
// end, while the back buffer holds the finished frame. The first frame (the result screen), the last but one (the
// name entry's last) and the last (the table screen) are saved as
// "result.png", "name.png" and "table.png" in the working directory, which is
// the game's folder.
#include <GL/gl.h>
#include <windows.h>

#include <string>

#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/HighscoreCheck.h"
#include "game/Screens.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/CallableFunctions.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/EngineGlobals.h"

namespace {

using qvxtest::kTestScreenHeight;
using qvxtest::kTestScreenWidth;

std::string FirstFrame, PreviousFrame, LastFrame;

// pixels: RGB bytes, bottom row first.
void SavePng(const char* path, const std::string& pixels) {
    qvxtest::WriteRgbPng(path, kTestScreenWidth, kTestScreenHeight, [&](int x, int y) {
        const std::size_t at =
            (static_cast<std::size_t>(kTestScreenHeight - 1 - y) * kTestScreenWidth + x) * 3;
        return qvxtest::Rgb{static_cast<unsigned char>(pixels[at]),
                            static_cast<unsigned char>(pixels[at + 1]),
                            static_cast<unsigned char>(pixels[at + 2])};
    });
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

extern "C" void __real__Z12PresentFramev();

// Every frame that the game presents passes here first.
extern "C" void __wrap__Z12PresentFramev() {
    PreviousFrame.swap(LastFrame);
    LastFrame = qvxtest::ReadBackBuffer();
    if (FirstFrame.empty()) FirstFrame = LastFrame;
    __real__Z12PresentFramev();
}

void SetProjectSettings() { qvxtest::SetTestScreen("QvxHighscoreTest", 0); }

RtNumber GameMain() {
    // The engine start entered the program's folder; the game's folder is
    // the one the program was started in.
    SetWorkingDir(AppDir_Str);
    DimGlobals();
    LoadFonts();
    LoadSprites();
    Logging = 1;
    sType = 1;
    Score = 30000;
    AwardS = 2;
    AwardE1 = 1;
    AwardC = 3;
    CheckHighscore();
    SavePng("result.png", FirstFrame);
    SavePng("name.png", PreviousFrame);
    SavePng("table.png", LastFrame);
    EndProgramNormally();
}
