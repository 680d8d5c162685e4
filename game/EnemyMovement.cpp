// Enemy movement. Positions and targets are offsets from the screen centre;
// each leg is flown straight, at Speed pixels per frame, and ends once the
// enemy is closer than Speed to its target on both axes.
#include "game/EnemyMovement.h"

#include "game/AngleFunctions.h"
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr RtNumber kCentreX = 160;
constexpr RtNumber kCentreY = 120;
constexpr RtNumber kEndlessTime = 999;

// The target of leg 1, 2 or 3.
RtNumber& TargetX(ObjListRow& row, int leg) { return leg == 1 ? row.X2 : leg == 2 ? row.X3 : row.X4; }
RtNumber& TargetY(ObjListRow& row, int leg) { return leg == 1 ? row.Y2 : leg == 2 ? row.Y3 : row.Y4; }

// One step of an enemy on leg `leg`, toward that leg's target.
void FlyLeg(GameFrame& f, ObjListRow& row, int leg) {
    const RtNumber tx = TargetX(row, leg), ty = TargetY(row, leg);
    f.Line(2521);
    WriteLog("MovementStage = " + RtString(RtNumber(leg)));
    f.Line(2522);
    WriteLog("AIRCRAFT " + RtString(row.GFX) + "," + (row.X1 + kCentreX) + "," + (row.Y1 + kCentreY) + "," +
             row.Angle);
    f.Line(2523);
    row.Angle = GetAngle(row.X1, row.Y1, tx, ty);
    f.Line(2524);
    row.X1 = StepX(row.X1, row.Speed, row.Angle);
    f.Line(2525);
    row.Y1 = StepY(row.Y1, row.Speed, row.Angle);
    f.Line(2526);
    if (row.Time < kEndlessTime) row.Time = row.Time - 1;
    f.Line(2527);
    if (row.Speed > AbsNumber(tx - row.X1) && row.Speed > AbsNumber(ty - row.Y1)) {
        f.Line(2528);
        row.MovementStage = leg + 1;
        f.Line(2529);
        ObjPosition = 0;
    }
}

}  // namespace

RtNumber UpdateEnemies() {
    GameFrame f;
    RtNumber i = 0, w = 0, h = 0;
    f.Declare("i", i);
    f.Declare("w", w);
    f.Declare("h", h);
    f.Line(2501);
    WriteLog("Drawing Enemies... # should be: " + RtString(LiveEnemies));
    f.Line(2502);
    LiveEnemies = 0;
    for (i = 0; i <= ObjList.DimensionSize(0) - 1; i = i + 1) {
        ObjListRow& row = TableRow(ObjList, i);
        f.Line(2504);
        if ((row.MovementStage == 4 || row.Time == 0) && row.ID != 0) {
            f.Line(2505);
            WriteLog("Killing " + RtString(row.ID));
            f.Line(2506);
            ClearObj(i);
        }
        f.Line(2508);
        if (!(row.Time > 0)) continue;
        f.Line(2509);
        LiveEnemies = LiveEnemies + 1;
        f.Line(2510);
        QuerySpriteSize(row.GFX, w, h);
        f.Line(2511);
        DrawSpriteRotated(TruncateToInteger(row.GFX),
                          TruncateToInteger(row.X1 + kCentreX - w * RtNumber(0.5)),
                          TruncateToInteger(row.Y1 + kCentreY - h * RtNumber(0.5)), row.Angle);
        f.Line(2512);
        WriteLog("OBJ Timer is good.");
        // Legs in the order 3, 2, 1: a row that reaches its next leg takes no second step.
        for (int leg = 3; leg >= 1; --leg) {
            f.Line(2516 - leg);
            if (row.MovementStage == leg) FlyLeg(f, row, leg);
        }
    }
    return 0;
}

RtNumber ClearObj(RtNumber id) {
    GameFrame f;
    f.Declare("id", id);
    f.Line(2541);
    TableRow(ObjList, id) = ObjListRow();
    return 0;
}

RtNumber DrawObjBoxes() {
    GameFrame f;
    RtNumber offX = 0, offY = 0, i = 0, c = 0;
    f.Declare("offX", offX);
    f.Declare("offY", offY);
    f.Declare("i", i);
    f.Declare("c", c);
    f.Line(2561);
    offX = kCentreX;
    offY = kCentreY;
    for (i = 0; i <= ObjList.DimensionSize(0) - 1; i = i + 1) {
        ObjListRow& row = TableRow(ObjList, i);
        f.Line(2564);
        c = TruncateToInteger(i * 5 + 140) & 0xFF;
        for (int leg = 1; leg <= 3; ++leg) {
            f.Line(2565 + leg);
            if (row.MovementStage != leg) continue;
            // The stage's channel is c, the other two 50: red, green, blue by leg.
            const int r = leg == 1 ? TruncateToInteger(c) : 50;
            const int g = leg == 2 ? TruncateToInteger(c) : 50;
            const int b = leg == 3 ? TruncateToInteger(c) : 50;
            DrawLineSegment(TruncateToInteger(offX + row.X1), TruncateToInteger(offY + row.Y1),
                            TruncateToInteger(offX + TargetX(row, leg)),
                            TruncateToInteger(offY + TargetY(row, leg)), r + 256 * g + 65536 * b);
        }
    }
    return 0;
}
