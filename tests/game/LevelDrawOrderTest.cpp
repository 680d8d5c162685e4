// The order of the random draws of the path patterns and the level generator,
// on a scripted sequence of raw values. Each raw value is below n + 1 of its
// draw, so it is the drawn number itself.
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/GameTestSupport.h"
#include "game/LevelGenerator.h"
#include "game/PathPatterns.h"
#include "game/support/ScriptedRandom.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;

class LevelDrawOrder : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eCount = 0;
        EnemyMultiplyer = 2;
        EnemyBasic = 16;
    }
    void TearDown() override {
        EXPECT_EQ(scriptedrandom::Remaining(), 0u) << "draws scripted but not made";
        EXPECT_EQ(scriptedrandom::Overruns(), 0u) << "draws made beyond the script";
    }
};

// The path and kind fields of a row: Obj Timer #Mov StarX StarY Move1 X1 Y1 EndX EndY Health.
std::vector<RtNumber> Fields(const LevelScriptRow& r) {
    return {r.Obj, r.Timer, r.Mov, r.StarX, r.StarY, r.Move1, r.X1, r.Y1, r.EndX, r.EndY, r.Health};
}

// The generator's own lines, without the row dumps.
std::vector<std::string> GeneratorLines() {
    std::vector<std::string> lines;
    for (const std::string& line : LogTexts()) {
        for (const char* start : {"--- ", "PATH", "ADD", "Add", "Done", "ERROR"}) {
            if (line.rfind(start, 0) == 0) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

TEST_F(LevelDrawOrder, APatternDrawsItsFieldsInTheirOrder) {
    // Pattern 8: StarX, X1, Y1, then the side (6 to 10: right), then EndY.
    scriptedrandom::Script({10, 20, 30, 6, 40});
    BuildEnemyPath(8, 0);
    EXPECT_EQ(Fields(LevelScript.At(0)),
              (std::vector<RtNumber>{0, 0, 2, -90, -480, 1, -80, -70, 640, -60, 0}));
    scriptedrandom::Script({0, 0, 0, 5, 0});
    BuildEnemyPath(8, 0);
    EXPECT_EQ(LevelScript.At(0).EndX, -640);
    // Path 0 draws the pattern first: 2 + 1 is pattern 3, then StarY, X1 (H), Y1, EndY.
    Logging = 1;
    scriptedrandom::Script({2, 150, 300, 0, 200});
    BuildEnemyPath(0, 1);
    EXPECT_EQ(Fields(LevelScript.At(1)),
              (std::vector<RtNumber>{0, 0, 2, 640, 50, 1, 140, -100, -640, 100, 0}));
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"PATH - Adding path3"});
}

TEST_F(LevelDrawOrder, AnItemPassAddsItsTimerAndASingleEnemy) {
    Logging = 1;
    Level = 1;
    EnemyBasic = 0;  // 2 enemies: 6 rows, passes while fewer than 3 rows are written
    scriptedrandom::Script({
        1, 2,        // clusters allowed; cluster type 2: up to 3 members
        95, 3,       // an item pass, item kind 3 + 1, held at 3
        0, 150, 60,  // its random pattern 1: StarY, EndY
        10, 20,      // the timer: 49 + 10 + 20
        1, 0, 200,   // the single enemy: kind 1 + 2 on pattern 1
        49, 49,      // its timer: 49 + 49 + 49
    });
    GenerateLevel();
    const LevelScriptRow* rows = &LevelScript.At(0);
    EXPECT_EQ(Fields(rows[0]), (std::vector<RtNumber>{16, 299, 1, -640, 50, 0, 0, 0, 640, -40, 0}));
    EXPECT_EQ(Fields(rows[1]), (std::vector<RtNumber>{1, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Fields(rows[2]), (std::vector<RtNumber>{3, 700, 1, -640, -100, 0, 0, 0, 640, 100, 1}));
    EXPECT_EQ(Fields(rows[3]), (std::vector<RtNumber>{1, 147, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LevelScript.At(4).Obj, 0);
    EXPECT_EQ(eCount, 1 + 79 + 1 + 147);
    EXPECT_EQ(TotalEnemies, 1);
    EXPECT_EQ(GeneratorLines(),
              (std::vector<std::string>{"--- MaxEnemySize - 1 | Cluster Enemies 3", "PATH - Adding path1",
                                        "ADD Item", "ADD Timer", "PATH - Adding path1", "ADD Enemy -3",
                                        "Add Timer", "Done building map... total clicks: 228"}));
}

TEST_F(LevelDrawOrder, AClusterDrawsABoundBeforeEachMember) {
    Level = 1;
    EnemyBasic = 0;
    scriptedrandom::Script({
        1, 2,        // clusters allowed, up to 3 members
        50, 0,       // a cluster of kind 2 on pattern 2
        2, 7, 8, 9,  // bound 2: member 1 (StarY, Y1, EndY)
        1,           // bound 1 < 2: the members end
        0, 0,        // the timer: 49
        89, 1, 0,    // a cluster of kind 3 whose first bound is 0: no member
        3, 4,        // its timer: 56
    });
    GenerateLevel();
    EXPECT_EQ(Fields(LevelScript.At(0)),
              (std::vector<RtNumber>{2, 700, 2, 640, -93, 1, 0, -92, -640, -91, 1}));
    EXPECT_EQ(Fields(LevelScript.At(1)), (std::vector<RtNumber>{1, 49, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Fields(LevelScript.At(2)), (std::vector<RtNumber>{1, 56, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LevelScript.At(3).Obj, 0);
    EXPECT_EQ(TotalEnemies, 1);
    EXPECT_EQ(eCount, 1 + 49 + 56);
}

TEST_F(LevelDrawOrder, WithoutClustersAClusterDrawGivesASingleEnemy) {
    Logging = 1;
    Level = 1;
    EnemyMultiplyer = 1;
    EnemyBasic = 0;  // one enemy: 4 rows, one pass
    scriptedrandom::Script({
        0, 0,       // no clusters
        70, 0,      // a cluster draw, but a single enemy of kind 2
        9, 11, 12,  // its random pattern: 9 + 1, the boss pattern: StarY, EndY
        0, 0,       // its timer
    });
    LevelScript.At(0).Obj = 5;
    GenerateLevel();
    EXPECT_EQ(Fields(LevelScript.At(0)), (std::vector<RtNumber>{2, 700, 1, -640, -89, 0, 0, 0, 640, -88, 1}));
    const std::vector<std::string> lines = GeneratorLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "PATH - Adding path10");
    EXPECT_EQ(lines[2], "ERROR!!!! BOSS SCRIPT CALLED for 0 ID 2");
    EXPECT_EQ(lines[3], "ADD Enemy -2");
}

// A cluster begun in the last pass used to run past the end of the table,
// which ended the game with run-time error 9; it now stops while its next
// member and the timer row still fit.
TEST_F(LevelDrawOrder, AClusterAtTheEndOfTheTableIsCutShortToFit) {
    Level = 9;  // up to 5 members, kinds 2 to 6, waits 41 to 123
    EnemyMultiplyer = 0;
    EnemyBasic = 2;  // 6 rows
    scriptedrandom::Script({
        1,  4,             // clusters allowed, cluster type 4: up to 5 members
        10, 1,  100, 101,  // a single enemy of kind 3 on pattern 1
        0,  41,            // its timer: 41 + 0 + 41
        60, 2,             // a cluster of kind 4 on pattern 4
        5,  1,  2,   3,    // bound 5: member in row 2
        5,  4,  5,   6,    // bound 5: member in row 3
        3,  7,  8,   9,    // bound 3: member in row 4; no room for another, no bound drawn
        1,  2,             // the timer in row 5, the last row: 41 + 1 + 2
    });
    GenerateLevel();
    ASSERT_EQ(LevelScript.DimensionSize(0), 6);
    EXPECT_EQ(Fields(LevelScript.At(0)), (std::vector<RtNumber>{3, 700, 1, -640, 0, 0, 0, 0, 640, 1, 1}));
    EXPECT_EQ(LevelScript.At(1).Timer, 82);
    for (int r = 2; r <= 4; ++r) {
        const RtNumber first = -99 + (r - 2) * 3;
        EXPECT_EQ(Fields(LevelScript.At(r)),
                  (std::vector<RtNumber>{4, 700, 2, 640, first, 1, -640, first + 1, 640, first + 2, 1}))
            << "row " << r;
    }
    EXPECT_EQ(Fields(LevelScript.At(5)), (std::vector<RtNumber>{1, 44, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TotalEnemies, 4);
    EXPECT_EQ(eCount, 1 + 82 + 3 + 44);
}

// Past level 50 the wait 50 - Level is negative, its draws of "0 to a
// negative number" draw nothing, and the row waits one frame.
TEST_F(LevelDrawOrder, PastLevel50ATimerRowDrawsNothingAndWaitsOneFrame) {
    Level = 60;  // kinds up to 11, held at 10
    EnemyMultiplyer = 0;
    EnemyBasic = 1;
    scriptedrandom::Script({
        0, 0,            // no clusters
        0, 9,            // a single enemy of kind 9 + 2, held at 10, on pattern 8
        0, 0, 0, 10, 0,  // StarX, X1, Y1, the side (right), EndY
    });
    GenerateLevel();
    EXPECT_EQ(Fields(LevelScript.At(0)),
              (std::vector<RtNumber>{10, 700, 2, -100, -480, 1, -100, -100, 640, -100, 1}));
    EXPECT_EQ(Fields(LevelScript.At(1)), (std::vector<RtNumber>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(eCount, 2);
}

}  // namespace
