// The result screen of a finished game and the way into the table: the first
// place whose score is not above Score, the name entry and the save, then the
// table screen. A score that earns no place changes neither table nor file.
#include "game/HighscoreCheck.h"

#include <cstdint>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/HighscoreFile.h"
#include "game/HighscoreScreen.h"
#include "game/InputHelpers.h"
#include "game/NameEntry.h"
#include "game/ScoreInsertion.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/NumberConversion.h"

namespace {

// The award rows of the result screen, top to bottom.
const struct {
    // The table holds addresses of the counters, so the result loop reads what the game has
    // counted by then and not the values at program start.
    RtNumber* count;
    int sprite;
    const char* label;
    RtNumber y;
} kAwardRows[] = {
    {&AwardP, 10, "PowerUp Awards", 70},  {&AwardS, 11, "Sniper Awards", 95},
    {&AwardE1, 12, "Gold Awards", 117},   {&AwardE2, 13, "Silver Awards", 139},
    {&AwardE3, 14, "Bronze Awards", 161}, {&AwardI, 15, "Invulnerable Awards", 183},
    {&AwardC, 16, "Running Awards", 205},
};

}  // namespace

// The table is read from disk before the rank is searched, so the place counts against the stored
// scores. BeatScore stays 0 when no row is beaten, and that one value decides the heading, the
// name entry and the save.
RtNumber CheckHighscore() {
    GameFrame f;
    RtNumber BtnPress = 0, alphaOff = 0, BeatScore = 0, thisFlag = 0, i = 0, x = 0, fOff = 0, y = 0;
    f.Declare("BtnPress", BtnPress);
    f.Declare("alphaOff", alphaOff);
    f.Declare("BeatScore", BeatScore);
    f.Declare("thisFlag", thisFlag);
    f.Declare("i", i);
    f.Declare("x", x);
    f.Declare("fOff", fOff);
    f.Declare("y", y);
    f.Line(2400);
    WriteLog("Checking high score...");
    f.Line(2402);
    Null = SetWorkingDir(BackgroundDir_Str);
    f.Line(2403);
    LoadSpriteImage("Highscore.png", 3);
    f.Line(2404);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(2406);
    BtnPress = 0;
    f.Line(2407);
    alphaOff = RtNumber(-0.1);
    f.Line(2409);
    DrawSpriteAt(3, 0, 0);
    f.Line(2411);
    LoadHighscores();
    f.Line(2413);
    BeatScore = 0;
    f.Line(2414);
    thisFlag = 0;
    for (i = 1; i <= 20; i = i + 1) {
        f.Line(2416);
        // A tie takes the place of the older entry: against 100000, 50000 and 25000 a Score of
        // 50000 gets rank 2. Later rows match as well, and thisFlag keeps them from overwriting
        // the first hit.
        if (Score >= TableRow(HighScores, i).score && thisFlag == 0) {
            BeatScore = i;
            thisFlag = 1;
        }
    }
    f.Line(2422);
    const bool placed = BeatScore > 0;
    WriteLog(placed ? "We are high score #" + RtString(BeatScore)
                    : RtString("We are not on the high score list"));
    f.Line(2424);
    // The blend mode holds until it is set again, so it goes back to 0 before the heading is
    // printed on this band.
    SetBlendMode(placed ? RtNumber(-0.5) : alphaOff);
    f.Line(2425);
    FillRectangle(5, 10, 310, 40, 0);
    f.Line(2426);
    SetBlendMode(0);
    f.Line(2427);
    PrintString(placed ? "Highscore Beat!" : "Not a highscore...", 160, 10, placed ? 1 : 2);
    f.Line(2428);
    if (placed) PrintString("Rank " + RtString(BeatScore), 160, 30, 2);
    f.Line(2440);
    SelectFont(6);
    f.Line(2441);
    PrintText("Score:", 10, 50);
    f.Line(2442);
    SelectFont(5);
    f.Line(2443);
    PrintNumber(Score, 96, 48);
    f.Line(2444);
    SelectFont(6);
    f.Line(2445);
    PrintText("Awards:", 10, 70);
    f.Line(2447);
    x = 100;
    f.Line(2448);
    fOff = 10;
    // Each award takes five debugger lines, so the seven rows run from 2450 to 2484.
    std::int32_t line = 2450;
    for (const auto& award : kAwardRows) {
        f.Line(line++);
        y = award.y;
        f.Line(line++);
        // The icon, the count and the label below all use this mode, so the whole row is dimmed
        // while its count is 0.
        SetBlendMode(*award.count > 0 ? RtNumber(0) : alphaOff);
        f.Line(line++);
        DrawSpriteStretched(award.sprite, TruncateToInteger(x), TruncateToInteger(y), 15, 15);
        f.Line(line++);
        PrintNumber(*award.count, x + 20, y);
        f.Line(line++);
        PrintText(award.label, x + 20, y + fOff);
    }
    f.Line(2490);
    PlaySoundFx(3);
    f.Line(2491);
    // Slot 2 also carries the play scene that PauseGame draws; from here on it holds the result
    // screen.
    GrabScreenToSprite(2, 0, 0, 320, 240);
    f.Line(2492);
    PresentFrame();
    f.Line(2494);
    BtnPress = WaitForPress();
    f.Line(2495);
    // 201 and 209 are the Page Up and Page Down codes of the level loop. Such a press changes the
    // volume and also leaves the screen.
    if (BtnPress == 201) VolumeUp();
    f.Line(2496);
    if (BtnPress == 209) VolumeDown();
    f.Line(2498);
    if (placed) {
        f.Line(2499);
        // The rank found above is applied to rows freshly read from the file. SaveHighscores has
        // to come last, because it writes rows 1 to 20 as they stand in memory.
        LoadHighscores();
        f.Line(2500);
        EnterName();
        f.Line(2501);
        WriteLog("--- Preparing Username " + UserName_Str);
        f.Line(2502);
        SlideScores(BeatScore);
        f.Line(2503);
        StoreScore(BeatScore);
        f.Line(2504);
        SaveHighscores();
    }
    f.Line(2506);
    // This runs with or without a place and draws the rows in memory, which by now include a new
    // entry.
    ShowHighscores();
    return 0;
}
