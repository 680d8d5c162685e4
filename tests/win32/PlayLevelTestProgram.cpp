// A program on the real shell that plays a short level through the game's
// in-level loop and keeps its last frame.
//
// Command line (after the program path): the game's folder. The game's
// sprites and fonts are loaded, the helicopter stands at the screen centre
// and the script runs out after kFrames frames. The program then writes, into
// its temporary folder, "play_level.png" (sprite 2: the level's last frame)
// and "background.png" (the background alone, as that frame drew it).
#include <string>

#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/InLevelLoop.h"
#include "game/PlayerHelicopter.h"
#include "game/Screens.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "tests/win32/support/TestProgram.h"

namespace {

constexpr int kFrames = 25;

// The last word of the command line.
std::string Folder() {
    const std::string line = CommandLine.buf;
    const std::size_t end = line.find_last_not_of(' ');
    const std::size_t start = line.find_last_of(' ', end);
    return line.substr(start + 1, end - start);
}

void SaveSprite(int sprite, const char* name) {
    SaveSpriteImage(RtString(qvxtest::TempFile(name).c_str()), sprite);
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    DimGlobals();
    SetWorkingDir(RtString(Folder().c_str()));
    AppDir_Str = GetWorkingDir();
    LoadSprites();
    LoadFonts();
    ResetNewGame();
    sType = 1;
    EnableMouse = 0;
    ScriptPosition = LevelScript.DimensionSize(0) - 2 - kFrames;
    eCount = 0;
    PlayLevel();
    SaveSprite(2, "play_level.png");
    DrawBackground(1);
    GrabScreenToSprite(3, 0, 0, 320, 240);
    SaveSprite(3, "background.png");
    return 0;
}
