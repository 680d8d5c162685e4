// Enemy movement: three legs flown frame by frame against rows computed with
// Python, the ten patterns flown leg by leg to their ends, the edge cases of clearing,
// counting, ageing and arrival, and the overlay of lines to the targets.
#include "game/EnemyMovement.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/GameTestSupport.h"
#include "game/LevelScriptRunner.h"
#include "game/PathPatterns.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/MathCommands.h"
#include "support/EndReport.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;
using recorder::CallsStartingWith;


// Places enemies in rows of ObjList, calls UpdateEnemies once per frame, and checks the rows, the
// live count, the log and the recorded draw calls. Each row carries its own state: MovementStage
// 1, 2 or 3 picks the target (X2, Y2), (X3, Y3) or (X4, Y4), and 4 means that the path is finished
// and the next call empties the row. Places are measured from the screen point (160, 120). Setup
// resets the recorder before loading the aircraft pictures into sprites 20 to 28, since drawing
// needs their sizes to centre them.
class EnemyMovement : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LinkAssetFolders();
        recorder::Reset();
        for (int n = 1; n <= 9; ++n) LoadSpriteImage("Aircraft/air" + RtString(RtNumber(n)) + ".png", 19 + n);
        Level = 1;
        LiveEnemies = 0;
        ObjPosition = 0;
        ScriptPosition = 0;
        eCount = 100;
    }
};

// A flying enemy as the runner would place it.
ObjListRow Flying(RtNumber x, RtNumber y, RtNumber tx, RtNumber ty, RtNumber time, RtNumber speed = 2) {
    ObjListRow row;
    row.GFX = 20;
    // A nonzero ID marks the row as taken; a cleared row reads 0.
    row.ID = 2;
    row.Speed = speed;
    row.MovementStage = 1;
    row.X1 = x;
    row.Y1 = y;
    // All three legs share one target, so a test that needs a real path must overwrite X3 to Y4
    // itself.
    row.X2 = row.X3 = row.X4 = tx;
    row.Y2 = row.Y3 = row.Y4 = ty;
    row.Time = time;
    return row;
}

#if QVX_NUMBER_IS_FLOAT
// The tolerances follow the width of RtNumber: single precision drifts visibly over many added
// steps, double precision hardly at all.
constexpr double kPlaceTolerance = 2e-3, kAngleTolerance = 0.05;
#else
constexpr double kPlaceTolerance = 1e-9, kAngleTolerance = 1e-9;
#endif

// Three legs flown frame by frame: the place, heading and stage after each
// call, computed with Python's math module. The first leg is a 3-4-5 line.
TEST_F(EnemyMovement, ThreeLegsAreFlownFrameByFrame) {
    const struct {
        double x, y, angle;
        int stage;
    } frames[] = {
        {-24.400000000000006, -15.800000000000001, 233.13010235415598, 1},
        {-18.800000000000011, -11.600000000000001, 233.13010235415598, 1},
        {-13.200000000000015, -7.4000000000000012, 233.13010235415598, 1},
        {-7.6000000000000121, -3.2000000000000037, 233.13010235415601, 1},
        {-2.000000000000016, 0.99999999999999645, 233.13010235415598, 1},
        {3.5999999999999872, 5.199999999999994, 233.13010235415601, 2},
        {5.7142427182598698, -1.4730785795077486, 342.4201485733447, 2},
        {7.8284854365197525, -8.1461571590154911, 342.4201485733447, 3},
        {1.0315941465328464, -9.8201550061168916, 76.164061517646303, 3},
        {-5.7652971434540596, -11.49415285321829, 76.164061517646317, 3},
        {-12.562188433440966, -13.168150700319691, 76.164061517646303, 3},
        {-19.359079723427872, -14.84214854742109, 76.164061517646317, 4},
    };
    ObjListRow& row = ObjList.At(6);
    // The way to (10, 10) is 40 across and 30 down, 50 in length, so a step of 7 moves 5.6 and
    // 4.2: the first frame ends at (-24.4, -15.8). After the sixth the enemy is 6.4 and 4.8 short,
    // both under 7, and the stage becomes 2.
    row = Flying(-30, -20, 10, 10, 999, 7);
    // The second leg heads for (10, -15) and the third for (-20, -15), each from wherever the last
    // step ended, not from the exact target.
    row.X3 = 10;
    row.Y3 = -15;
    row.X4 = -20;
    row.Y4 = -15;
    int frame = 0;
    for (const auto& want : frames) {
        UpdateEnemies();
        ++frame;
        EXPECT_NEAR(row.X1, want.x, kPlaceTolerance) << "frame " << frame;
        EXPECT_NEAR(row.Y1, want.y, kPlaceTolerance) << "frame " << frame;
        EXPECT_NEAR(row.Angle, want.angle, kAngleTolerance) << "frame " << frame;
        EXPECT_EQ(row.MovementStage, want.stage) << "frame " << frame;
    }
    // Stage 4 was reached on the twelfth frame, but the row is only emptied by the call after it.
    UpdateEnemies();
    EXPECT_EQ(row.ID, 0);
}

// Every pattern's enemy steps Speed pixels a frame straight toward the target
// of its stage (the step's length, and no part of it across the way to the
// target), takes the next stage where it has come within Speed on both axes,
// and ends within a step of its end point.
TEST_F(EnemyMovement, EachPatternIsFlownLegByLegToItsEnd) {
    for (int pattern = 1; pattern <= 10; ++pattern) {
        SCOPED_TRACE("pattern " + std::to_string(pattern));
        // A fixed seed per pattern makes the random parts of a path the same in every run.
        SeedRandom(pattern * 7);
        LevelScript.Dim(25, 0, 0, 0);
        ObjList.Dim(30, 0, 0, 0);
        LevelScriptRow& script = LevelScript.At(0);
        // Cycles through the objects 2 to 10; pattern 10 starts again at 2.
        script.Obj = 2 + (pattern - 1) % 9;
        script.Timer = 999;  // lives until its path ends
        script.Health = 1;
        BuildEnemyPath(pattern, 0);
        ScriptPosition = 0;
        ObjPosition = 0;
        RunLevelScript(0);
        // The runner fills row 1 when ObjPosition starts at 0. The reference follows the row
        // through all later updates.
        const ObjListRow& row = ObjList.At(1);
        ASSERT_EQ(row.MovementStage, 1);

        int frames = 0, stageChanges = 0;
        while (row.MovementStage < 4) {
            // Stops a path that never arrives from looping forever.
            ASSERT_LT(++frames, 5000);
            const int stage = int(row.MovementStage);
            // The place, stage and target are taken before the call, because the call may move on
            // to the next stage and the step just made belongs to the old one.
            const double x = row.X1, y = row.Y1;
            const double tx = stage == 1 ? row.X2 : stage == 2 ? row.X3 : row.X4;
            const double ty = stage == 1 ? row.Y2 : stage == 2 ? row.Y3 : row.Y4;
            UpdateEnemies();
            const double dx = row.X1 - x, dy = row.Y1 - y, wayX = tx - x, wayY = ty - y;
            const double way = std::hypot(wayX, wayY);
            ASSERT_NEAR(std::hypot(dx, dy), row.Speed, kPlaceTolerance) << "frame " << frames;
            // An enemy exactly on its target has no direction to compare with, and the division
            // below would fail.
            if (way > 0) {
                // The cross product over the distance is how far the step strayed sideways from
                // the straight line.
                ASSERT_NEAR((dx * wayY - dy * wayX) / way, 0, kPlaceTolerance) << "frame " << frames;
                // The dot product must be positive: a step directly away from the target would
                // pass the two checks above.
                ASSERT_GT(dx * wayX + dy * wayY, 0) << "frame " << frames;
            }
            // Arrival is judged from the place after the step, with a strict comparison on each
            // axis separately, not from the straight distance.
            const bool arrived = row.Speed > std::fabs(tx - row.X1) && row.Speed > std::fabs(ty - row.Y1);
            ASSERT_EQ(row.MovementStage, stage + (arrived ? 1 : 0)) << "frame " << frames;
            stageChanges += arrived;
            // A time of 999 is not counted down, so only the path can end this enemy.
            ASSERT_EQ(row.Time, 999);
            ASSERT_EQ(LiveEnemies, 1);
            // The straight crossing of the patterns 1 and 10 heads right on its one leg.
            if ((pattern == 1 || pattern == 10) && stage == 1) {
                // 270 is the heading to the right; 10 degrees are allowed for a line that is not
                // quite level.
                ASSERT_NEAR(row.Angle, 270, 10) << "frame " << frames;
            }
        }
        EXPECT_EQ(stageChanges, 3);
        // The end lies off the playfield; the enemy stopped within a step of it.
        EXPECT_LT(std::fabs(row.X1 - script.EndX), row.Speed);
        EXPECT_LT(std::fabs(row.Y1 - script.EndY), row.Speed);
        // Every path must end 640 to one side or 480 above or below the centre, well outside the
        // picture.
        EXPECT_TRUE(std::fabs(script.EndX) == 640 || std::fabs(script.EndY) == 480);
        UpdateEnemies();
        EXPECT_EQ(row.ID, 0);
        EXPECT_EQ(LiveEnemies, 0);
    }
}

TEST_F(EnemyMovement, ALiveEnemyIsDrawnCentredWhereTheLastCallLeftIt) {
    ObjList.At(4) = Flying(-10, 20, 200, 20, 50);
    ObjList.At(4).GFX = 23;
    ObjList.At(4).Angle = 123.5;
    int w = 0, h = 0;
    recorder::SpriteSize(23, w, h);
    ASSERT_GT(w, 0);
    UpdateEnemies();
    // The row's (-10, 20) becomes (150, 140) on the screen, less half the picture. Both this place
    // and the angle 123.5 are the values from before the call: drawing comes first, and the step
    // to -8 and the turn to 270 come after.
    const std::string expected = "DrawSpriteRotated 23 " + std::to_string(int(150 - w * 0.5)) + " " +
                                 std::to_string(int(140 - h * 0.5)) + " 123.5";
    EXPECT_EQ(CallsStartingWith("DrawSpriteRotated"), std::vector<std::string>{expected});
    EXPECT_NEAR(ObjList.At(4).X1, -8, 1e-5);
    EXPECT_NEAR(ObjList.At(4).Angle, 270, 1e-4);
}

TEST_F(EnemyMovement, TheLogOfACallWithOneEnemy) {
    Logging = 1;
    // A deliberately wrong count: the log shows the value left from before, as the call writes its
    // first line before counting the rows anew.
    LiveEnemies = 7;
    ObjList.At(2) = Flying(0, 0, 0, 100, 50, 2.5);
    ObjList.At(2).Angle = 90;
    ObjList.At(2).MovementStage = 2;
    UpdateEnemies();
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Drawing Enemies... # should be: 7", "OBJ Timer is good.",
                                                    "MovementStage = 2", "AIRCRAFT 20,160,120,90"}));
    // The target is straight below, so the whole step of 2.5 goes into Y1.
    EXPECT_EQ(ObjList.At(2).Y1, RtNumber(2.5));
    EXPECT_EQ(ObjList.At(2).Time, 49);
}

TEST_F(EnemyMovement, FinishedRowsAreClearedAtTheNextCall) {
    Logging = 1;
    ObjList.At(0) = Flying(0, 0, 100, 100, 40);
    ObjList.At(0).MovementStage = 4;             // path finished with time left
    // With one frame left it is still drawn and counted, and ends the call with Time 0 but its ID
    // kept; the next call removes it.
    ObjList.At(3) = Flying(0, 0, 100, 100, 1);   // its last frame
    ObjList.At(5) = Flying(0, 0, 100, 100, -3);  // below 0, not finished: left alone
    ObjList.At(5).ID = 7;
    // A copy to compare with after two calls, in which this row must be neither changed nor drawn.
    const ObjListRow untouched = ObjList.At(5);
    UpdateEnemies();
    EXPECT_EQ(ObjList.At(0).ID, 0);
    EXPECT_EQ(ObjList.At(0).MovementStage, 0);
    // Only row 3 counts: row 0 is emptied before it can be counted, and row 5 is passed over.
    EXPECT_EQ(LiveEnemies, 1);
    EXPECT_EQ(ObjList.At(3).Time, 0);
    EXPECT_EQ(ObjList.At(3).ID, 2);
    EXPECT_EQ(CallsStartingWith("DrawSpriteRotated").size(), 1u);
    const std::vector<std::string> log = LogTexts();
    ASSERT_GE(log.size(), 2u);
    // Only the first two lines are compared, since row 3 logs its own flight after them. The 2 in
    // the text matches the ID of the emptied row, not its row number 0.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              (std::vector<std::string>{"Drawing Enemies... # should be: 0", "Killing 2"}));
    recorder::Reset();
    UpdateEnemies();
    EXPECT_EQ(ObjList.At(3).ID, 0);
    EXPECT_EQ(LiveEnemies, 0);
    EXPECT_TRUE(CallsStartingWith("DrawSpriteRotated").empty());
    EXPECT_EQ(LogTexts().back(), "Killing 2");
    // The whole row is compared byte by byte, so a change to any field would show.
    EXPECT_EQ(std::memcmp(&ObjList.At(5), &untouched, sizeof untouched), 0);
}

TEST_F(EnemyMovement, ArrivalNeedsToBeCloserThanTheSpeedOnBothAxes) {
    const struct {
        const char* what;
        ObjListRow row;
        RtNumber stageAfter;
    } cases[] = {
        // From (0, 8) toward (0, 0): steps to 6, then 4, 2: 2 away is not closer than 2.
        {"exactly the speed away after the step", Flying(0, 8, 0, 0, 50), 1},
        {"closer on both axes", Flying(0, 7, 0, 0, 50), 2},
        {"on the target's line but far in x", Flying(50, 0, 0, 0, 50), 1},
    };
    for (const auto& c : cases) {
        // Empties the table so that nothing is carried over from the case before.
        ObjList.Dim(30, 0, 0, 0);
        ObjList.At(0) = c.row;
        // Three calls are needed to tell the cases apart: from 8 the enemy ends 2 away and stays
        // in leg 1, while from 7 it goes 5, 3, 1 and arrives. From 50 it is level in y throughout
        // but still 44 away in x.
        UpdateEnemies();
        UpdateEnemies();
        UpdateEnemies();
        EXPECT_EQ(ObjList.At(0).MovementStage, c.stageAfter) << c.what;
    }
}

TEST_F(EnemyMovement, AnEnemyOnItsTargetStepsDownAndBack) {
    ObjList.At(0) = Flying(10, 10, 10, 10, 50);
    // Only the second leg leads elsewhere, which shows later when the new target takes effect.
    ObjList.At(0).X3 = -300;
    ObjPosition = 12;
    UpdateEnemies();
    // With no distance on either axis the heading comes out as 180, straight down, and a full step
    // is made all the same. That leaves the enemy 2 away, which is not closer than its speed, so
    // it has not arrived.
    EXPECT_EQ(ObjList.At(0).Angle, 180);
    EXPECT_EQ(ObjList.At(0).Y1, 12);
    EXPECT_EQ(ObjList.At(0).MovementStage, 1);
    EXPECT_EQ(ObjPosition, 12);
    UpdateEnemies();
    EXPECT_NEAR(ObjList.At(0).Angle, 360, 1e-4);
    EXPECT_NEAR(ObjList.At(0).Y1, 10, 1e-5);
    EXPECT_EQ(ObjList.At(0).MovementStage, 2);
    // Arriving sets ObjPosition back to 0; the step before, which did not arrive, left it at 12.
    EXPECT_EQ(ObjPosition, 0);
    // One step per call: the next step heads for the new target.
    UpdateEnemies();
    EXPECT_NEAR(ObjList.At(0).Angle, 90, 1e-4);
    EXPECT_NEAR(ObjList.At(0).X1, 8, 1e-5);
}

TEST_F(EnemyMovement, ALifetimeOf999OrMoreNeverRunsOut) {
    for (RtNumber time : {RtNumber(999), RtNumber(5000)}) {
        // The target is 1000 away and twenty steps cover only 40, so the path cannot end first.
        ObjList.At(0) = Flying(0, 0, 1000, 0, time);
        for (int n = 0; n < 20; ++n) UpdateEnemies();
        EXPECT_EQ(ObjList.At(0).Time, time);
    }
    // 998 is the highest whole lifetime that still counts down.
    ObjList.At(0) = Flying(0, 0, 1000, 0, 998);
    UpdateEnemies();
    EXPECT_EQ(ObjList.At(0).Time, 997);
}

TEST_F(EnemyMovement, AnEnemyInNoLegIsCountedAndDrawnButNotMoved) {
    ObjList.At(0) = Flying(3, 4, 100, 100, 20);
    ObjList.At(0).MovementStage = 0;
    UpdateEnemies();
    EXPECT_EQ(LiveEnemies, 1);
    EXPECT_EQ(CallsStartingWith("DrawSpriteRotated").size(), 1u);
    EXPECT_EQ(ObjList.At(0).X1, 3);
    // The time stands still too: ageing happens only along with a leg.
    EXPECT_EQ(ObjList.At(0).Time, 20);
}

TEST_F(EnemyMovement, ClearObjEmptiesOneRowByTheArrayRule) {
    ObjList.At(29) = Flying(1, 2, 3, 4, 5);
    ObjList.At(28) = Flying(1, 2, 3, 4, 5);
    // A negative row counts back from the end of the 30 rows, so -1 is row 29. Row 28 must stay as
    // it was.
    ClearObj(-1);
    EXPECT_EQ(ObjList.At(29).ID, 0);
    EXPECT_EQ(ObjList.At(29).Time, 0);
    EXPECT_EQ(ObjList.At(29).X4, 0);
    EXPECT_EQ(ObjList.At(28).ID, 2);
    // A fraction is cut off, not rounded: 28.7 means row 28.
    ClearObj(RtNumber(28.7));
    EXPECT_EQ(ObjList.At(28).Speed, 0);
}

TEST_F(EnemyMovement, TheOverlayDrawsALineToEachTargetInTheColourOfItsLeg) {
    // 160 is added before the fraction is cut, giving 149.3 and then 149; cutting -10.7 first
    // would give 150.
    ObjList.At(0) = Flying(RtNumber(-10.7), 5, 30, 40, 9);
    ObjList.At(1) = Flying(0, 0, 0, 0, 9);
    ObjList.At(1).MovementStage = 2;
    ObjList.At(1).X3 = -20;
    ObjList.At(1).Y3 = 7;
    ObjList.At(23) = Flying(0, 0, 0, 0, 9);
    ObjList.At(23).MovementStage = 3;
    ObjList.At(23).X4 = 100;
    ObjList.At(23).Y4 = -100;
    // Stage 4 has no target left, so no line is expected for this row.
    ObjList.At(24).MovementStage = 4;
    DrawObjBoxes();
    // c = low 8 bits of 5 i + 140: 140, 145, 255 (row 23), then 4 for row 24.
    EXPECT_EQ(CallsStartingWith("DrawLineSegment"),
              (std::vector<std::string>{
                  "DrawLineSegment 149 125 190 160 " + std::to_string(140 + 256 * 50 + 65536 * 50),
                  "DrawLineSegment 160 120 140 127 " + std::to_string(50 + 256 * 145 + 65536 * 50),
                  "DrawLineSegment 160 120 260 20 " + std::to_string(50 + 256 * 50 + 65536 * 255)}));
    EXPECT_TRUE(LogTexts().empty());
}

using EnemyMovementDeathTest = EnemyMovement;

TEST_F(EnemyMovementDeathTest, ClearingARowOutsideTheTableIsError9) {
    // 30 is one past the last row, and -31 is still below 0 after the 30 rows are added.
    EXPECT_ENDS_WITH_ERROR(ClearObj(30), 9);
    EXPECT_ENDS_WITH_ERROR(ClearObj(-31), 9);
}

}  // namespace
