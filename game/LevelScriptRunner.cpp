// The level-script runner. Every call that looks at a row spends one unit of
// the budget eCount; once it is spent, or the rows are exhausted, each call
// only moves ScriptPosition on.
#include "game/LevelScriptRunner.h"

#include "game/AngleFunctions.h"
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr RtNumber kLastEnemySlot = 19;

// Per #Mov 1 to 3, for the entry's four path places (M1 X1 Y1 to M4 X4 Y4):
// the row's point (0 start, 1 X1 Y1, 2 X2 Y2, 3 end) and movement kind (1
// Move1, 2 Move2).
constexpr int kPathPoint[3][4] = {{0, 3, 3, 3}, {0, 1, 3, 3}, {0, 1, 2, 3}};
constexpr int kPathMove[3][4] = {{1, 1, 1, 1}, {1, 1, 2, 2}, {1, 1, 2, 2}};

// Slot g of ObjList becomes the enemy of script row r; for another #Mov than
// 1 to 3 the slot keeps its old path.
void PlaceEnemy(GameFrame& f, ObjListRow& g, const LevelScriptRow& r) {
    f.Line(2421);
    g.GFX = r.Obj + 18;
    g.ID = r.Obj;
    g.Score = 100 * Level + 1000;
    g.Angle = GetAngle(r.StarX, r.StarY, r.X1, r.Y1);
    g.Speed = Level / 10 + 2;
    g.Movem = r.Mov;
    g.MovementStage = 1;
    f.Line(2428);
    const RtInteger legs = TruncateToInteger(r.Mov);
    if (legs == r.Mov && legs >= 1 && legs <= 3) {
        const RtNumber* const points[4][2] = {
            {&r.StarX, &r.StarY}, {&r.X1, &r.Y1}, {&r.X2, &r.Y2}, {&r.EndX, &r.EndY}};
        RtNumber* const places[4][3] = {
            {&g.M1, &g.X1, &g.Y1}, {&g.M2, &g.X2, &g.Y2}, {&g.M3, &g.X3, &g.Y3}, {&g.M4, &g.X4, &g.Y4}};
        for (int n = 0; n < 4; ++n) {
            const int point = kPathPoint[legs - 1][n];
            *places[n][0] = kPathMove[legs - 1][n] == 1 ? r.Move1 : r.Move2;
            *places[n][1] = *points[point][0];
            *places[n][2] = *points[point][1];
        }
    }
    f.Line(2440);
    g.Time = r.Timer;
    g.Health = r.Health;
}

}  // namespace

RtNumber RunLevelScript(RtNumber Timer) {
    GameFrame f;
    f.Declare("Timer", Timer);
    RtNumber rtn = 0, objHandler = 0, g = 0;
    f.Declare("rtn", rtn);
    f.Declare("objHandler", objHandler);
    f.Declare("g", g);
    f.Line(2401);
    rtn = Timer;
    f.Line(2402);
    if (eCount > 1 && LevelScript.DimensionSize(0) > ScriptPosition) {
        f.Line(2403);
        objHandler = TableRow(LevelScript, ScriptPosition).Obj;
        f.Line(2404);
        if (objHandler == 1) {
            f.Line(2405);
            const LevelScriptRow& row = TableRow(LevelScript, ScriptPosition);
            if (Timer >= row.Timer) {
                f.Line(2406);
                WriteLog("SCRIPT Add Timer - " + RtString(row.Timer) + " - " + ScriptPosition);
                f.Line(2407);
                rtn = 0;
                f.Line(2408);
                ScriptPosition = ScriptPosition + 1;
            }
        } else if (objHandler >= 2 && objHandler <= 10) {
            f.Line(2411);
            ObjPosition = ObjPosition + 1;
            f.Line(2412);
            if (ObjPosition > kLastEnemySlot) ObjPosition = 0;
            f.Line(2413);
            g = ObjPosition;
            ObjListRow& entry = TableRow(ObjList, g);
            PlaceEnemy(f, entry, TableRow(LevelScript, ScriptPosition));
            f.Line(2414);
            WriteLog("SCRIPT Add OBJ - " + RtString(entry.ID) + " - " + ScriptPosition);
            f.Line(2415);
            LiveEnemies = LiveEnemies + 1;
            f.Line(2416);
            ScriptPosition = ScriptPosition + 1;
        } else if (objHandler >= 11 && objHandler <= 13) {
            f.Line(2417);
            WriteLog("SCRIPT Add Boss");
            f.Line(2418);
            ScriptPosition = ScriptPosition + 1;
        } else if (objHandler >= 14 && objHandler <= 16) {
            f.Line(2419);
            WriteLog("SCRIPT Add Objs");
            f.Line(2420);
            ScriptPosition = ScriptPosition + 1;
        }
        f.Line(2450);
        if (objHandler == 0) {
            f.Line(2451);
            WriteLog("SCRIPT - WAS empty OBJHANDLER = 0");
            f.Line(2452);
            ScriptPosition = ScriptPosition + 1;
        }
        f.Line(2454);
        eCount = eCount - 1;
    } else {
        f.Line(2456);
        rtn = 0;
        f.Line(2457);
        ScriptPosition = ScriptPosition + 1;
    }
    return rtn;
}
