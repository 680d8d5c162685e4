// Enemy flight patterns: a start point off the playfield, at most one
// waypoint and an exit point off the playfield, relative to the centre.
// Each random field is drawn when it is written, in the order of the fields.
#include "game/PathPatterns.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

enum class Cell {
    Skip,   // not written
    Fixed,  // the value given
    V,      // -100 to 100
    H,      // -160 to 160
    Side,   // 640 or -640, by a draw of 0 to 10
};

struct PathCell {
    Cell kind;
    RtNumber value;
};

constexpr PathCell kSkip{Cell::Skip, 0};
constexpr PathCell kV{Cell::V, 0};
constexpr PathCell kH{Cell::H, 0};
constexpr PathCell kSide{Cell::Side, 0};
constexpr PathCell Fixed(RtNumber value) { return {Cell::Fixed, value}; }

// #Mov, StarX, StarY, Move1, X1, Y1, EndX, EndY of patterns 1 to 10.
constexpr PathCell kPatterns[10][8] = {
    {Fixed(1), Fixed(-640), kV, kSkip, kSkip, kSkip, Fixed(640), kV},
    {Fixed(2), Fixed(640), kV, Fixed(1), Fixed(0), kV, Fixed(-640), kV},
    {Fixed(2), Fixed(640), kV, Fixed(1), kH, kV, Fixed(-640), kV},
    {Fixed(2), Fixed(640), kV, Fixed(1), Fixed(-640), kV, Fixed(640), kV},
    {Fixed(2), Fixed(-640), kV, Fixed(1), Fixed(640), kV, Fixed(-640), kV},
    {Fixed(1), kV, Fixed(-480), kSkip, kSkip, kSkip, kV, Fixed(480)},
    {Fixed(1), kV, Fixed(480), kSkip, kSkip, kSkip, kV, Fixed(-480)},
    {Fixed(2), kV, Fixed(-480), Fixed(1), kV, kV, kSide, kV},
    {Fixed(2), kV, Fixed(480), Fixed(1), kV, Fixed(-480), kV, Fixed(480)},
    {Fixed(1), Fixed(-640), kV, kSkip, kSkip, kSkip, Fixed(640), kV},
};

constexpr int kBossPattern = 10;

// The cells of pattern number path; none for a number that names no pattern.
const PathCell* PatternCells(RtNumber path) {
    const RtInteger n = TruncateToInteger(path);
    return n == path && n >= 1 && n <= 10 ? kPatterns[n - 1] : nullptr;
}

}  // namespace

RtNumber BuildEnemyPath(RtNumber Path, RtNumber Location) {
    GameFrame f;
    f.Declare("Path", Path);
    f.Declare("Location", Location);
    RtNumber thisTest = 0;
    f.Declare("thisTest", thisTest);
    f.Line(2201);
    if (Path == 0) Path = RandomInteger(9) + 1;
    f.Line(2203);
    WriteLog("PATH - Adding path" + RtString(Path));
    f.Line(2204);
    if (Path == kBossPattern) {
        WriteLog("ERROR!!!! BOSS SCRIPT CALLED for " + RtString(Location) + " ID " +
                 TableRow(LevelScript, Location).Obj);
    }
    LevelScriptRow& row = TableRow(LevelScript, Location);
    RtNumber* const fields[8] = {&row.Mov, &row.StarX, &row.StarY, &row.Move1,
                                 &row.X1,  &row.Y1,    &row.EndX,  &row.EndY};
    const PathCell* const pattern = PatternCells(Path);
    for (int c = 0; pattern != nullptr && c < 8; ++c) {
        f.Line(2210 + c);
        switch (pattern[c].kind) {
            case Cell::Skip:
                break;
            case Cell::Fixed:
                *fields[c] = pattern[c].value;
                break;
            case Cell::V:
                *fields[c] = RandomInteger(200) - 100;
                break;
            case Cell::H:
                *fields[c] = RandomInteger(320) - 160;
                break;
            case Cell::Side:
                thisTest = RandomInteger(10);
                *fields[c] = thisTest > 5 ? 640 : -640;
                break;
        }
    }
    return 0;
}
