// The Windows program's debugger sees the game's globals: their table, its
// set-up before the globals get their values and its tear-down at exit.
#include "game/DebuggerGlobals.h"

#include <iterator>

#include "game/DebugVariables.h"
#include "game/GameGlobals.h"
#include "runtime/DebuggerInterface.h"

namespace {

// The globals in the debugger's order.
const RtDebugVariable kGlobalEntries[] = {
    {"Version_Str", kDebugText, &Version_Str},
    {"Title_Str", kDebugText, &Title_Str},
    {"AppDir_Str", kDebugText, &AppDir_Str},
    {"MusicDir_Str", kDebugText, &MusicDir_Str},
    {"SoundDir_Str", kDebugText, &SoundDir_Str},
    {"GfxDir_Str", kDebugText, &GfxDir_Str},
    {"BackgroundDir_Str", kDebugText, &BackgroundDir_Str},
    {"AircraftDir_Str", kDebugText, &AircraftDir_Str},
    {"FontsDir_Str", kDebugText, &FontsDir_Str},
    {"Null", kDebugNumber, &Null},
    {"Logging", kDebugNumber, &Logging},
    {"LogFile_Str", kDebugText, &LogFile_Str},
    {"ShowBoundaries", kDebugNumber, &ShowBoundaries},
    {"AudioTrigger", kDebugNumber, &AudioTrigger},
    {"mType", kDebugNumber, &mType},
    {"sType", kDebugNumber, &sType},
    {"LogoDelay", kDebugNumber, &LogoDelay},
    {"Volume", kDebugNumber, &Volume},
    {"mMaxVolume", kDebugNumber, &mMaxVolume},
    {"sMaxVolume", kDebugNumber, &sMaxVolume},
    {"sVolume", kDebugNumber, &sVolume},
    {"mVolume", kDebugNumber, &mVolume},
    {"Level", kDebugNumber, &Level},
    {"MaxLevel", kDebugNumber, &MaxLevel},
    {"BossLevel1", kDebugNumber, &BossLevel1},
    {"BossLevel2", kDebugNumber, &BossLevel2},
    {"BossLevel3", kDebugNumber, &BossLevel3},
    {"EnemyMultiplyer", kDebugNumber, &EnemyMultiplyer},
    {"EnemyBasic", kDebugNumber, &EnemyBasic},
    {"WorldX", kDebugNumber, &WorldX},
    {"WorldY", kDebugNumber, &WorldY},
    {"UserName_Str", kDebugText, &UserName_Str},
    {"spin", kDebugNumber, &spin},
    {"slowspin", kDebugNumber, &slowspin},
    {"myRotation", kDebugNumber, &myRotation},
    {"mySpeed", kDebugNumber, &mySpeed},
    {"myRotSpeed", kDebugNumber, &myRotSpeed},
    {"mySpeedKey", kDebugNumber, &mySpeedKey},
    {"mTarX", kDebugNumber, &mTarX},
    {"mTarY", kDebugNumber, &mTarY},
    {"myKelmar", kDebugNumber, &myKelmar},
    {"Lives", kDebugNumber, &Lives},
    {"Missle", kDebugNumber, &Missle},
    {"Score", kDebugNumber, &Score},
    {"AwardS", kDebugNumber, &AwardS},
    {"AwardP", kDebugNumber, &AwardP},
    {"AwardE1", kDebugNumber, &AwardE1},
    {"AwardE2", kDebugNumber, &AwardE2},
    {"AwardE3", kDebugNumber, &AwardE3},
    {"AwardI", kDebugNumber, &AwardI},
    {"AwardC", kDebugNumber, &AwardC},
    {"CharX", kDebugNumber, &CharX},
    {"CharY", kDebugNumber, &CharY},
    {"Shots", kDebugNumber, &Shots},
    {"Kills", kDebugNumber, &Kills},
    {"Powerups", kDebugNumber, &Powerups},
    {"TotalEnemies", kDebugNumber, &TotalEnemies},
    {"Deaths", kDebugNumber, &Deaths},
    {"HighScores", kDebugArray, &HighScores},
    {"FileChanger", kDebugNumber, &FileChanger},
    {"EnableMouse", kDebugNumber, &EnableMouse},
    {"mDist", kDebugNumber, &mDist},
    {"Bullets", kDebugArray, &Bullets},
    {"MaxBullets", kDebugNumber, &MaxBullets},
    {"CurBullet", kDebugNumber, &CurBullet},
    {"WeaponSpeed", kDebugNumber, &WeaponSpeed},
    {"WeaponDelay", kDebugNumber, &WeaponDelay},
    {"WeaponPower", kDebugNumber, &WeaponPower},
    {"ScoreMultiplyer", kDebugNumber, &ScoreMultiplyer},
    {"HeliChan", kDebugNumber, &HeliChan},
    {"NumEnemies", kDebugNumber, &NumEnemies},
    {"LevelScript", kDebugArray, &LevelScript},
    {"eCount", kDebugNumber, &eCount},
    {"LiveEnemies", kDebugNumber, &LiveEnemies},
    {"ObjList", kDebugArray, &ObjList},
    {"ScriptPosition", kDebugNumber, &ScriptPosition},
    {"ObjPosition", kDebugNumber, &ObjPosition},
    {"Explosion", kDebugArray, &Explosion},
    {"mySheild", kDebugNumber, &mySheild},
    {"mySheildCounter", kDebugNumber, &mySheildCounter},
    {"Items", kDebugArray, &Items},
};

}  // namespace

// Has to run before RegisterDebuggerGlobals, because it resets the table's count and would drop
// entries that were already added. It also opens a call level that CloseDebuggerGlobals gives
// back.
void OpenDebuggerGlobals() {
    // The globals count as one call level of their own. Each GameFrame raises the same counter for
    // its lifetime, so game functions run at least one level above this one.
    ++CallDepth;
    // Setting the count to zero is what empties the table; the old entries are not cleared one by
    // one.
    GlobalVariableTable.count = 0;
    RtDebugBlock.breakpointCount = 0;
    RtDebugBlock.globalCount = 0;
    RtDebugBlock.localCount = 0;
    // The block starts with no tables attached and zero counts. Registration below fills
    // GlobalVariableTable and does not touch these fields.
    RtDebugBlock.globalsPtr = nullptr;
    RtDebugBlock.localsPtr = nullptr;
    RtDebugBlock.quitRequest = 0;
    RtDebugBlock.command = 0;
    // The one field here that does not start at zero or null, so replacing these assignments with
    // a plain zero fill of the block would change the start state.
    RtDebugBlock.breakRequest = 1000;
}

// Adds the entries in array order, which makes the order of kGlobalEntries the order in the table.
// Only addresses are handed over, so this can run before the globals have their values. The kind
// tells a number, a text and an array apart, and must match the type of the global behind the
// address.
void RegisterDebuggerGlobals() {
    for (const RtDebugVariable& entry : kGlobalEntries) {
        AddDebugVariable(GlobalVariableTable, entry.name, entry.kind, entry.address);
    }
}

// Undoes the two functions above in reverse: first the entries, then the call level. Call it once
// for each OpenDebuggerGlobals, or CallDepth stays unbalanced.
void CloseDebuggerGlobals() {
    // Walks backwards, so the entry added last, Items, goes first and Version_Str goes last. The
    // loop header has no step because the body decrements before it reads; the end position itself
    // is therefore never dereferenced.
    for (auto entry = std::end(kGlobalEntries); entry != std::begin(kGlobalEntries);) {
        --entry;
        // The address is the key here, so an entry has to be registered and removed with the same
        // pointer; name and kind play no part.
        RemoveDebugVariable(GlobalVariableTable, entry->address);
    }
    --CallDepth;
}
