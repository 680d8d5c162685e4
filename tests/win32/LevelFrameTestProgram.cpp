// A program on the real shell that flies a level's enemies through the game's
// script runner and enemy movement and keeps one frame with enemies in flight.
//
// Command line (after the program path): the game's folder, whose "Aircraft"
// folder holds the enemy images. Nine enemy rows, one of each kind on
// patterns 1 to 9, are released on consecutive frames at level 20 over a
// dark clear colour. After kFrames frames the program writes, into its
// temporary folder, "enemies.txt" (one "sprite x y" line per live enemy: its
// sprite and the screen point it is drawn centred on in the last frame),
// "pixels.rgb" (that frame's back buffer, 320 x 240 RGB, bottom row first)
// and "level_frame.png" (the same frame, for a person to look at).
#include <string>

#include "game/EnemyMovement.h"
#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/LevelScriptRunner.h"
#include "game/PathPatterns.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/MathCommands.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"

namespace {

constexpr int kFrames = 150;
constexpr std::uint32_t kBackground = 0x202020;

// The last word of the command line.
std::string Folder() {
    const std::string line = CommandLine.buf;
    const std::size_t end = line.find_last_not_of(' ');
    const std::size_t start = line.find_last_of(' ', end);
    return line.substr(start + 1, end - start);
}

// Nine enemies, kinds 2 to 10 on patterns 1 to 9, each behind a timer row of one frame.
void WriteScript() {
    LevelScript.Dim(20, 0, 0, 0);
    for (int n = 0; n < 9; ++n) {
        LevelScriptRow& enemy = LevelScript.At(2 * n);
        enemy.Obj = 2 + n;
        enemy.Timer = 999;
        enemy.Health = 1;
        BuildEnemyPath(1 + n, 2 * n);
        LevelScript.At(2 * n + 1).Obj = 1;
        LevelScript.At(2 * n + 1).Timer = 1;
    }
}

std::string EnemyPoints() {
    std::string lines;
    for (RtInteger i = 0; i < ObjList.DimensionSize(0); ++i) {
        const ObjListRow& row = ObjList.At(i);
        if (row.Time <= 0) continue;
        lines += std::to_string(int(row.GFX)) + " " + std::to_string(int(row.X1 + 160)) + " " +
                 std::to_string(int(row.Y1 + 120)) + "\n";
    }
    return lines;
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    DimGlobals();
    AppDir_Str = GetWorkingDir();
    SetWorkingDir(RtString((Folder() + "/Aircraft").c_str()));
    for (int n = 1; n <= 9; ++n) LoadSpriteImage("air" + RtString(RtNumber(n)) + ".png", 19 + n);
    SetWorkingDir(AppDir_Str);
    SetClearColour(kBackground);
    SeedRandom(20);
    Level = 20;
    eCount = 1000;
    WriteScript();
    RtNumber mapTimer = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        mapTimer = RunLevelScript(mapTimer);
        const std::string drawnAt = EnemyPoints();
        UpdateEnemies();
        mapTimer = mapTimer + 1;
        if (frame == kFrames) {
            qvxtest::WriteTempFile("enemies.txt", drawnAt);
            qvxtest::DumpBackBuffer("pixels.rgb");
            SaveScreenImage(RtString(qvxtest::TempFile("level_frame.png").c_str()));
        }
        PresentFrame();
    }
    return 0;
}
