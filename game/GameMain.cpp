// The game's main program: the opening pictures, the assets, the settings
// and the high scores behind a loading line each, the menu music, then the
// options menu; leaving the menu ends the program.
#include "game/GameEntry.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "game/HighscoreFile.h"
#include "game/OptionsMenu.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "runtime/RuntimeError.h"

RtNumber GameMain() {
    DimGlobals();
    ShowLogo("Logo.png");
    ShowLogo("Splash.png");
    ShowLogo("Credits.png");
    ShowLoading("Fonts");
    LoadFonts();
    ShowLoading("Config");
    LoadSettings();
    ShowLoading("Sprites");
    LoadSprites();
    ShowLoading("Highscores");
    LoadHighscores();
    ShowLoading("SFX");
    LoadSounds();
    StartMusic(0);
    LogPlatformInfo();
    OptionsMenu();
    EndProgramNormally();
}
