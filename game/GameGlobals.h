// The game's global variables, with the BASIC names that the debugger lists.
#pragma once

#include "game/GameTables.h"
#include "runtime/RtArray.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

extern RtString Version_Str;
extern RtString Title_Str;
extern RtString AppDir_Str;
extern RtString MusicDir_Str;
extern RtString SoundDir_Str;
extern RtString GfxDir_Str;
extern RtString BackgroundDir_Str;
extern RtString AircraftDir_Str;
extern RtString FontsDir_Str;
extern RtNumber Null;
extern RtNumber Logging;
extern RtString LogFile_Str;
extern RtNumber ShowBoundaries;
extern RtNumber AudioTrigger;
extern RtNumber mType;
extern RtNumber sType;
extern RtNumber LogoDelay;
extern RtNumber Volume;
extern RtNumber mMaxVolume;
extern RtNumber sMaxVolume;
extern RtNumber sVolume;
extern RtNumber mVolume;
extern RtNumber Level;
extern RtNumber MaxLevel;
extern RtNumber BossLevel1;
extern RtNumber BossLevel2;
extern RtNumber BossLevel3;
extern RtNumber EnemyMultiplyer;
extern RtNumber EnemyBasic;
extern RtNumber WorldX;
extern RtNumber WorldY;
extern RtString UserName_Str;
extern RtNumber spin;
extern RtNumber slowspin;
extern RtNumber myRotation;
extern RtNumber mySpeed;
extern RtNumber myRotSpeed;
extern RtNumber mySpeedKey;
extern RtNumber mTarX;
extern RtNumber mTarY;
extern RtNumber myKelmar;
extern RtNumber Lives;
extern RtNumber Missle;
extern RtNumber Score;
extern RtNumber AwardS;
extern RtNumber AwardP;
extern RtNumber AwardE1;
extern RtNumber AwardE2;
extern RtNumber AwardE3;
extern RtNumber AwardI;
extern RtNumber AwardC;
extern RtNumber CharX;
extern RtNumber CharY;
extern RtNumber Shots;
extern RtNumber Kills;
extern RtNumber Powerups;
extern RtNumber TotalEnemies;
extern RtNumber Deaths;
extern RtArray<HighScoreRow> HighScores;
extern RtNumber FileChanger;
extern RtNumber EnableMouse;
extern RtNumber mDist;
extern RtArray<BulletRow> Bullets;
extern RtNumber MaxBullets;
extern RtNumber CurBullet;
extern RtNumber WeaponSpeed;
extern RtNumber WeaponDelay;
extern RtNumber WeaponPower;
extern RtNumber ScoreMultiplyer;
extern RtNumber HeliChan;
extern RtNumber NumEnemies;
extern RtArray<LevelScriptRow> LevelScript;
extern RtNumber eCount;
extern RtNumber LiveEnemies;
extern RtArray<ObjListRow> ObjList;
extern RtNumber ScriptPosition;
extern RtNumber ObjPosition;
extern RtArray<ExplosionRow> Explosion;
extern RtNumber mySheild;
// At this shield count and above the helicopter is out of play.
constexpr RtNumber kShieldOutOfPlay = 150;
extern RtNumber mySheildCounter;
extern RtArray<ItemRow> Items;

// 1: sets the globals up and, in the Windows program, enters them in the
// debugger's global table; 0: the tear-down, in reverse order. The game unit
// runs both around the program's entry point by itself.
void InitGameGlobals(int flag);
