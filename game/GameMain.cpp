// The game's main program: the opening pictures, the assets, the settings
// and the high scores behind a loading line each, the menu music, the
// platform lines in the log, then the main menu.
#include "game/GameEntry.h"
#include "game/GameFrame.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "game/HighscoreFile.h"
#include "game/MainMenu.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"

RtNumber GameMain() {
    GameFrame f;
    f.Line(101);
    DimGlobals();
    ReportMissingAssetFolders();
    f.Line(103);
    ShowLogo("Logo.png");
    ShowLogo("Splash.png");
    ShowLogo("Credits.png");
    f.Line(106);
    ShowLoading("Fonts");
    LoadFonts();
    f.Line(108);
    ShowLoading("Config");
    LoadSettings();
    f.Line(110);
    ShowLoading("Sprites");
    LoadSprites();
    f.Line(112);
    ShowLoading("Highscores");
    LoadHighscores();
    f.Line(114);
    ShowLoading("SFX");
    LoadSounds();
    f.Line(116);
    StartMusic(0);
    f.Line(117);
    LogPlatformInfo();
    f.Line(119);
    MainMenu();
    f.Line(120);
    return 0;
}
