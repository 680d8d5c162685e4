// The main menu: four entries over the menu background, moved through with
// the arrow keys or clicked, and the game that "New Game" runs.
#include "game/MainMenu.h"

#include "game/AwardsScreen.h"
#include "game/Bullets.h"
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/HighscoreCheck.h"
#include "game/HighscoreScreen.h"
#include "game/InLevelLoop.h"
#include "game/InputHelpers.h"
#include "game/LevelGenerator.h"
#include "game/OptionsMenu.h"
#include "game/PlayerHelicopter.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "game/TableDumps.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/RuntimeError.h"

namespace {

// Shows the start menu and runs whatever entry is chosen, including a whole game from reset to
// high-score check. Each pass of MainMenu draws the screen, waits for a press, turns it into a new
// highlight or an activation, and then runs the highlighted entry. Keyboard and mouse meet in
// Option and BtnPress, since a click on an entry is rewritten as a confirming key. PlayGame
// alternates between building a level and playing it for as long as Lives is above 0.
constexpr int kEntryCount = 4;
// The order fixes the Option numbers 1 to 4 that the actions at the end of MainMenu test.
const char* const kEntryText[kEntryCount] = {"New Game", "Highscores", "Options", "Exit"};

// Levels until the lives run out, then the high-score check.
void PlayGame() {
    GameFrame f;
    f.Line(1801);
    // Has to come before the loop below, which plays no level unless Lives is above 0.
    ResetNewGame();
    f.Line(1802);
    ShowLoading("Resetting Bullets");
    ResetBullets();
    f.Line(1803);
    ShowLoading("Start Music");
    StartMusic(1);
    while (Lives > 0) {
        f.Line(1805);
        ShowLoading("Generating Level");
        // Comes before PlayLevel on each round, because the level is played from the script built
        // here.
        GenerateLevel();
        f.Line(1806);
        ShowLoading("Logging");
        LogLevelScript();
        f.Line(1807);
        PlayLevel();
        f.Line(1808);
        // PlayLevel may have used up the last life, so Lives is tested again; a lost game goes
        // straight to the high-score check.
        if (Lives > 0) AwardsScreen();
    }
    f.Line(1810);
    StopMusicPlayback();
    StartMusic(2);
    f.Line(1811);
    CheckHighscore();
}

}  // namespace

RtNumber MainMenu() {
    GameFrame f;
    RtNumber BtnPress = 0, PlayLoop = 0, Option = 0, xOff = 0, yOff = 0;
    f.Declare("BtnPress", BtnPress);
    f.Declare("PlayLoop", PlayLoop);
    f.Declare("Option", Option);
    f.Declare("xOff", xOff);
    f.Declare("yOff", yOff);

    f.Line(1760);
    WriteLog("Menu opened");
    f.Line(1761);
    BtnPress = 0;
    PlayLoop = 1;
    Option = 1;
    xOff = 3;
    yOff = 3;
    f.Line(1762);
    LoadMenuPictures();

    while (PlayLoop == 1) {
        // The frame.
        f.Line(1766);
        DrawSpriteAt(1, 0, 0);
        SetBlendMode(0);
        // Cleared on each pass, or the wait loop below would be skipped and the old press acted on
        // again.
        BtnPress = 0;
        f.Line(1767);
        PrintString(Title_Str, 160, 50, 1);
        PrintString(Version_Str, 160, 70, 4);
        f.Line(1768);
        // The blend mode holds until changed, so it is set back to 0 before the texts are printed.
        SetBlendMode(RtNumber(-0.5));
        for (int entry = 1; entry <= kEntryCount; ++entry) {
            DrawSpriteAt(0, static_cast<int>(xOff + 60), static_cast<int>(yOff + 80 + 20 * entry));
        }
        SetBlendMode(0);
        for (int entry = 1; entry <= kEntryCount; ++entry) {
            f.Line(1769 + entry);
            PrintString(kEntryText[entry - 1], 160, 80 + 20 * entry, Option == entry ? 3 : 2);
        }
        f.Line(1774);
        // Keeps the finished menu in sprite 2, from which it is redrawn after the press.
        GrabScreenToSprite(2, 0, 0, 320, 240);
        PresentFrame();

        // The press.
        f.Line(1776);
        while (BtnPress == 0 && PlayLoop == 1) BtnPress = WaitForPress();
        f.Line(1777);
        PlaySoundFx(1);
        DrawSpriteAt(2, 0, 0);
        PresentFrame();

        f.Line(1779);
        if (BtnPress == 1 && EnableMouse == 1) {
            for (int entry = 1; entry <= kEntryCount; ++entry) {
                const RtNumber top = 80 + 20 * entry;
                // The box is drawn in by 3 on each side: entry 1 is tested from (63, 103) to (257,
                // 117).
                if (CheckClickBounds(60 + xOff, top + yOff, 260 - xOff, top + 20 - yOff) == 1) {
                    Option = entry;
                    // A hit goes on as code 45 and so activates the entry below. A miss leaves
                    // code 1, which nothing further down reacts to.
                    BtnPress = 45;
                    break;
                }
            }
        }
        f.Line(1786);
        if (BtnPress == 27 || BtnPress == 45) {
            PlaySoundFx(2);
            // Here 0 means that the highlighted entry is to be run, not that the menu is left.
            PlayLoop = 0;
        }
        f.Line(1788);
        if (BtnPress == 200) Option = Option - 1;
        if (BtnPress == 208) Option = Option + 1;
        // The highlight stops at either end instead of wrapping round.
        if (Option > kEntryCount) Option = kEntryCount;
        if (Option < 1) Option = 1;
        f.Line(1792);
        if (BtnPress == 201) VolumeUp();
        if (BtnPress == 209) VolumeDown();

        f.Line(1794);
        if (PlayLoop == 0) {
            if (Option == 1) PlayGame();
            if (Option == 2) ShowHighscores();
            if (Option == 3) OptionsMenu();
            if (Option == 4) EndProgramNormally();
            // Reached after an entry's screen returns, so the menu is drawn again with the same
            // entry highlighted.
            PlayLoop = 1;
        }
    }
    return 0;
}
