// The game's own start-up screens on the real display, each held while the
// test takes a picture of the window. Before a screen the program writes
// "<screen>.ready" into its temporary folder; a loading line is held until
// the test writes "<screen>.done". The opening pictures are held by a long
// LogoDelay instead, since they fade in and out inside one call.
#include <windows.h>

#include <cstdio>
#include <string>

#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/Screens.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/support/TestProgram.h"

namespace {

void WaitForTest(const char* screen) {
    const std::string done = qvxtest::TempFile((std::string(screen) + ".done").c_str());
    for (int tries = 0; tries < 600; ++tries) {
        if (FILE* file = std::fopen(done.c_str(), "rb")) {
            std::fclose(file);
            return;
        }
        Sleep(50);
    }
}

void Ready(const char* screen) { qvxtest::WriteTempFile((std::string(screen) + ".ready").c_str(), "ready\n"); }

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 1); }

RtNumber GameMain() {
    DimGlobals();
    LogoDelay = 3000;
    for (const char* picture : {"Logo.png", "Splash.png", "Credits.png"}) {
        Ready(picture);
        ShowLogo(picture);
    }
    LoadFonts();
    LoadSprites();
    ShowLoading("Sprites");
    Ready("loading");
    WaitForTest("loading");
    EndProgramNormally();
}
