// The game's globals: their initial values, their set-up before the program's
// entry point and their tear-down at process exit.
#include "game/GameGlobals.h"

#include "game/DebuggerGlobals.h"
#include "runtime/FilesAndDirectories.h"

RtString Version_Str;
RtString Title_Str;
RtString AppDir_Str;
RtString MusicDir_Str;
RtString SoundDir_Str;
RtString GfxDir_Str;
RtString BackgroundDir_Str;
RtString AircraftDir_Str;
RtString FontsDir_Str;
RtNumber Null = 0;
RtNumber Logging = 0;
RtString LogFile_Str;
RtNumber ShowBoundaries = 0;
RtNumber AudioTrigger = 0;
RtNumber mType = 0;
RtNumber sType = 0;
RtNumber LogoDelay = 1000;
RtNumber Volume = 1;
RtNumber mMaxVolume = RtNumber(0.4);
RtNumber sMaxVolume = 1;
RtNumber sVolume = 0;
RtNumber mVolume = 0;
RtNumber Level = 1;
RtNumber MaxLevel = 30;
RtNumber BossLevel1 = 10;
RtNumber BossLevel2 = 20;
RtNumber BossLevel3 = 30;
RtNumber EnemyMultiplyer = 2;
RtNumber EnemyBasic = 16;
RtNumber WorldX = 0;
RtNumber WorldY = 0;
RtString UserName_Str;
RtNumber spin = 0;
RtNumber slowspin = 0;
RtNumber myRotation = 0;
RtNumber mySpeed = 4;
RtNumber myRotSpeed = 10;
RtNumber mySpeedKey = 0;
RtNumber mTarX = 160;
RtNumber mTarY = 120;
RtNumber myKelmar = 0;
RtNumber Lives = 3;
RtNumber Missle = 3;
RtNumber Score = 0;
RtNumber AwardS = 0;
RtNumber AwardP = 0;
RtNumber AwardE1 = 0;
RtNumber AwardE2 = 0;
RtNumber AwardE3 = 0;
RtNumber AwardI = 0;
RtNumber AwardC = 0;
RtNumber CharX = 160;
RtNumber CharY = 120;
RtNumber Shots = 0;
RtNumber Kills = 0;
RtNumber Powerups = 0;
RtNumber TotalEnemies = 0;
RtNumber Deaths = 0;
RtArray<HighScoreRow> HighScores;
// Added to every value of the high-score file: awards up to 31 plus this stay
// below 128, as the file's signed bytes need.
RtNumber FileChanger = 23;
RtNumber EnableMouse = 1;
RtNumber mDist = 0;
RtArray<BulletRow> Bullets;
RtNumber MaxBullets = 10;
RtNumber CurBullet = 0;
RtNumber WeaponSpeed = 7;
RtNumber WeaponDelay = 20;
RtNumber WeaponPower = 1;
RtNumber ScoreMultiplyer = 1;
RtNumber HeliChan = 0;
RtNumber NumEnemies = 0;
RtArray<LevelScriptRow> LevelScript;
RtNumber eCount = 0;
RtNumber LiveEnemies = 0;
RtArray<ObjListRow> ObjList;
RtNumber ScriptPosition = 0;
RtNumber ObjPosition = 0;
RtArray<ExplosionRow> Explosion;
RtNumber mySheild = 0;
RtNumber mySheildCounter = 250;
RtArray<ItemRow> Items;

namespace {

void SetUpGlobals() {
    OpenDebuggerGlobals();
    Version_Str = "1.0.17 Beta";
    Title_Str = "Talvenor";
    AppDir_Str = GetWorkingDir();
    MusicDir_Str = "Music";
    SoundDir_Str = "Sound";
    GfxDir_Str = "Gfx";
    BackgroundDir_Str = "Backgrounds";
    AircraftDir_Str = "Aircraft";
    FontsDir_Str = "Fonts";
    LogFile_Str = "Debug.log";
    sVolume = sMaxVolume * Volume;
    mVolume = mMaxVolume * Volume;
    RegisterDebuggerGlobals();
}

void TearDownGlobals() {
    CloseDebuggerGlobals();
    for (RtString* text : {&Version_Str, &Title_Str, &AppDir_Str, &MusicDir_Str, &SoundDir_Str, &GfxDir_Str,
                           &BackgroundDir_Str, &AircraftDir_Str, &FontsDir_Str, &LogFile_Str, &UserName_Str}) {
        text->Clear();
    }
}

// Runs the set-up at static construction and the tear-down at process exit;
// defined after the globals, so it is destroyed before them.
struct GameGlobalsLifetime {
    GameGlobalsLifetime() { InitGameGlobals(1); }
    ~GameGlobalsLifetime() { InitGameGlobals(0); }
} gameGlobalsLifetime;

}  // namespace

void InitGameGlobals(int flag) {
    if (flag == 1) {
        SetUpGlobals();
    } else if (flag == 0) {
        TearDownGlobals();
    }
}
