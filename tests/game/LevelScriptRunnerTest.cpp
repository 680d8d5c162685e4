// The level-script runner: timer, enemy, boss, item, empty and unknown rows,
// the budget and the enemy slots.
#include "game/LevelScriptRunner.h"

#include <string>
#include <vector>

#include "game/AngleFunctions.h"
#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;

// Drives RunLevelScript one call at a time over rows written by hand and checks what each call
// changes. A call takes the frame counter and returns it, either unchanged or as 0, while the rest
// of the state lives in globals: ScriptPosition picks the row, ObjPosition the last enemy slot
// used, and eCount the budget that a handled call lowers by 1. SetUp gives these known starting
// values, and tests that loop over cases put back those their cases depend on. Logging is on so
// that the log line of each handled row can be checked too.
class LevelScriptRunner : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Level = 1;
        eCount = 100;
        ScriptPosition = 0;
        ObjPosition = 0;
        LiveEnemies = 0;
        Logging = 1;
    }
};

// Start, both waypoints and end have different coordinates, so a value found in a slot shows which
// field of the row it came from. The legs decide how many of these places the runner uses.
LevelScriptRow EnemyRow(RtNumber obj, RtNumber legs) {
    LevelScriptRow row;
    row.Obj = obj;
    row.Timer = 700;
    row.Mov = legs;
    row.StarX = 640;
    row.StarY = -20;
    row.Move1 = 1;
    row.X1 = 10;
    row.Y1 = 30;
    row.Move2 = 2;
    row.X2 = -50;
    row.Y2 = 60;
    row.EndX = -640;
    row.EndY = 90;
    row.Health = 1;
    return row;
}

TEST_F(LevelScriptRunner, ASpentBudgetOrExhaustedRowsOnlyMoveOn) {
    LevelScript.At(0) = EnemyRow(3, 1);
    const struct {
        RtNumber budget;
        RtNumber position;
        RtInteger rows;
    } cases[] = {{1, 0, 25}, {0, 0, 25}, {-40, 3, 25}, {100, 25, 25}, {100, 30, 25}, {100, 0, 0}};
    // A budget of 1 already counts as spent, and a position at or past the row count as exhausted.
    // In either case the call returns 0 and moves on by one without charging the budget, even for
    // an enemy row that could be placed.
    for (const auto& c : cases) {
        LevelScript.Redim(c.rows, 0, 0, 0);
        eCount = c.budget;
        ScriptPosition = c.position;
        EXPECT_EQ(RunLevelScript(250), 0);
        EXPECT_EQ(ScriptPosition, c.position + 1);
        EXPECT_EQ(eCount, c.budget);
        EXPECT_EQ(ObjList.At(1).ID, 0);
        EXPECT_EQ(LiveEnemies, 0);
    }
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(LevelScriptRunner, ATimerRowWaitsForItsFrameCount) {
    LevelScript.At(4).Obj = 1;
    LevelScript.At(4).Timer = 300;
    ScriptPosition = 4;
    // One frame short of the wait, the counter comes back unchanged and the row stays current, yet
    // the call still costs 1 of the budget. On frame 300 the row fires, and the counter restarts
    // at 0 for the next wait.
    EXPECT_EQ(RunLevelScript(299), 299);
    EXPECT_EQ(ScriptPosition, 4);
    EXPECT_EQ(eCount, 99);
    EXPECT_TRUE(LogTexts().empty());
    EXPECT_EQ(RunLevelScript(300), 0);
    EXPECT_EQ(ScriptPosition, 5);
    EXPECT_EQ(eCount, 98);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"SCRIPT Add Timer - 300 - 4"});
    // A wait at or below the counter fires at once.
    LevelScript.At(5).Obj = 1;
    // The test is counter >= wait, so a negative wait never blocks the script.
    LevelScript.At(5).Timer = -10;
    EXPECT_EQ(RunLevelScript(0), 0);
    EXPECT_EQ(ScriptPosition, 6);
}

TEST_F(LevelScriptRunner, AnEnemyRowFillsTheNextSlot) {
    // The level sets the speed: 3 / 10 + 2 = 2.3.
    Level = 3;
    LevelScript.At(2) = EnemyRow(4, 2);
    ScriptPosition = 2;
    LiveEnemies = 5;
    // Placing an enemy leaves the frame counter alone, so 17 comes back as 17.
    EXPECT_EQ(RunLevelScript(17), 17);
    const ObjListRow& e = ObjList.At(1);
    EXPECT_EQ(e.GFX, 22);
    EXPECT_EQ(e.ID, 4);
    EXPECT_EQ(e.Score, 1300);
    // Dividing as RtNumber avoids integer division, which would turn 3 / 10 into 0, and rounds in
    // the same type as the slot's field. The next line checks the plain decimal value.
    EXPECT_EQ(e.Speed, RtNumber(3) / 10 + 2);
    EXPECT_NEAR(e.Speed, 2.3, 1e-6);
    // The first heading runs from the start to the first waypoint, because this row has two legs.
    EXPECT_EQ(e.Angle, GetAngle(640, -20, 10, 30));
    EXPECT_EQ(e.Movem, 2);
    EXPECT_EQ(e.MovementStage, 1);
    EXPECT_EQ(e.Time, 700);
    EXPECT_EQ(e.Health, 1);
    EXPECT_EQ(LiveEnemies, 6);
    EXPECT_EQ(ScriptPosition, 3);
    EXPECT_EQ(ObjPosition, 1);
    // The log names the kind and the row position before it moved on: kind 4 from row 2.
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"SCRIPT Add OBJ - 4 - 2"});
}

TEST_F(LevelScriptRunner, ThePathComesFromTheRowByItsLegs) {
    // M, X, Y of the four path places: start, then the waypoints, then the end.
    const struct {
        RtNumber legs;
        RtNumber path[4][3];
    } cases[] = {
        {1, {{1, 640, -20}, {1, -640, 90}, {1, -640, 90}, {1, -640, 90}}},
        {2, {{1, 640, -20}, {1, 10, 30}, {2, -640, 90}, {2, -640, 90}}},
        {3, {{1, 640, -20}, {1, 10, 30}, {2, -50, 60}, {2, -640, 90}}},
        // Other counts keep the slot's old path.
        {0, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}},
        {4, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}},
        {RtNumber(2.5), {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}},
    };
    for (const auto& c : cases) {
        ObjListRow& slot = ObjList.At(1);
        // Fills the path with a marker that no row field holds, so places left untouched by the
        // runner can be told from written ones.
        for (RtNumber* field : {&slot.M1, &slot.X1, &slot.Y1, &slot.M2, &slot.X2, &slot.Y2, &slot.M3,
                                &slot.X3, &slot.Y3, &slot.M4, &slot.X4, &slot.Y4}) {
            *field = 5;
        }
        LevelScript.At(0) = EnemyRow(2, c.legs);
        ScriptPosition = 0;
        // Sends each case to slot 1, the slot that was just filled with markers.
        ObjPosition = 0;
        RunLevelScript(0);
        const RtNumber actual[4][3] = {{slot.M1, slot.X1, slot.Y1},
                                       {slot.M2, slot.X2, slot.Y2},
                                       {slot.M3, slot.X3, slot.Y3},
                                       {slot.M4, slot.X4, slot.Y4}};
        // Places past the last leg repeat the end: with one leg, places 2 to 4 hold -640, 90. A
        // count of 2.5 is not rounded to a known one, so it leaves the markers in place.
        for (int n = 0; n < 4; ++n) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(actual[n][k], c.path[n][k]) << c.legs << " place " << n << "," << k;
        }
        // The leg count and the time are stored even when the count matches no path and the old
        // one stays.
        EXPECT_EQ(slot.Movem, c.legs);
        EXPECT_EQ(slot.Time, 700);
    }
}

TEST_F(LevelScriptRunner, SlotsRunFrom1To19ThenBackTo0) {
    const struct {
        RtNumber before;
        RtNumber slot;
    } cases[] = {{0, 1}, {18, 19}, {19, 0}, {25, 0}};
    for (const auto& c : cases) {
        // The last two cases both end in slot 0, so each case needs a new table; otherwise the
        // enemy of the case before could satisfy the check.
        ObjList.Dim(30, 0, 0, 0);
        LevelScript.At(0) = EnemyRow(6, 1);
        ScriptPosition = 0;
        ObjPosition = c.before;
        RunLevelScript(0);
        EXPECT_EQ(ObjPosition, c.slot) << c.before;
        EXPECT_EQ(ObjList.At(TruncateToInteger(c.slot)).ID, 6) << c.before;
    }
}

TEST_F(LevelScriptRunner, ALiveEnemyInTheSlotIsOverwritten) {
    // Puts a different enemy into slot 1, the next one in turn. The runner goes by the turn alone
    // and does not look for a free slot.
    ObjList.At(1).ID = 9;
    ObjList.At(1).Time = 12;
    ObjList.At(1).MovementStage = 3;
    LevelScript.At(0) = EnemyRow(2, 1);
    RunLevelScript(0);
    EXPECT_EQ(ObjList.At(1).ID, 2);
    EXPECT_EQ(ObjList.At(1).Time, 700);
    EXPECT_EQ(ObjList.At(1).MovementStage, 1);
}

TEST_F(LevelScriptRunner, BossItemAndEmptyRowsAreLoggedAndPassedOver) {
    const struct {
        RtNumber obj;
        const char* line;
    } cases[] = {{11, "SCRIPT Add Boss"},
                 {13, "SCRIPT Add Boss"},
                 {14, "SCRIPT Add Objs"},
                 {16, "SCRIPT Add Objs"},
                 {0, "SCRIPT - WAS empty OBJHANDLER = 0"}};
    RtNumber position = 0;
    for (const auto& c : cases) {
        LevelScript.At(TruncateToInteger(position)).Obj = c.obj;
        EXPECT_EQ(RunLevelScript(42), 42) << c.obj;
        position = position + 1;
        EXPECT_EQ(ScriptPosition, position) << c.obj;
        EXPECT_EQ(LogTexts().back(), c.line);
    }
    EXPECT_EQ(LogTexts().size(), 5u);
    EXPECT_EQ(LiveEnemies, 0);
    // Five passed-over rows cost one each: 100 - 5 = 95.
    EXPECT_EQ(eCount, 95);
    for (RtInteger i = 0; i < 30; ++i) EXPECT_EQ(ObjList.At(i).ID, 0);
}

TEST_F(LevelScriptRunner, AnUnknownRowHoldsTheScriptUntilTheBudgetIsSpent) {
    // Kinds outside the known range and fractions between known kinds are treated alike: 1.5 is
    // not taken as a timer, nor 10.5 as an enemy.
    for (RtNumber obj : {RtNumber(17), RtNumber(-1), RtNumber(10.5), RtNumber(1.5)}) {
        LevelScript.At(0).Obj = obj;
        LevelScript.At(1).Obj = 2;
        ScriptPosition = 0;
        // Three calls take the budget from 4 to 1 while the row holds the script. The fourth finds
        // it spent and moves on with a counter of 0.
        eCount = 4;
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(RunLevelScript(8), 8) << obj;
            EXPECT_EQ(ScriptPosition, 0) << obj;
        }
        EXPECT_EQ(eCount, 1);
        EXPECT_EQ(RunLevelScript(8), 0);
        EXPECT_EQ(ScriptPosition, 1);
        // The enemy in row 1 is skipped as well, since a spent budget is checked before the row's
        // kind. That is why LiveEnemies stays 0.
        EXPECT_EQ(RunLevelScript(8), 0);
        EXPECT_EQ(ScriptPosition, 2);
        EXPECT_EQ(LiveEnemies, 0) << obj;
    }
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(LevelScriptRunner, TwoEnemyRowsArePlacedOnTwoCalls) {
    LevelScript.At(0) = EnemyRow(2, 1);
    LevelScript.At(1) = EnemyRow(3, 1);
    // One call places one enemy even though the next row is ready too, so slot 2 must still be
    // empty here.
    RunLevelScript(0);
    EXPECT_EQ(LiveEnemies, 1);
    EXPECT_EQ(ObjList.At(2).ID, 0);
    RunLevelScript(1);
    EXPECT_EQ(LiveEnemies, 2);
    EXPECT_EQ(ObjList.At(2).ID, 3);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"SCRIPT Add OBJ - 2 - 0", "SCRIPT Add OBJ - 3 - 1"}));
}

}  // namespace
