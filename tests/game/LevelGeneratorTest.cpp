// The level generator on the real random generator: the shape of every
// level's script, the budget and enemy counts, and the chances of what the
// passes add.
#include "game/LevelGenerator.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/GameTestSupport.h"
#include "game/LevelScriptRunner.h"
#include "runtime/MathCommands.h"

namespace {

using gametest::GameTest;
using gametest::ExpectShare;
using gametest::LogTexts;

// Runs GenerateLevel on seeded random numbers and judges what it leaves in LevelScript by rules
// and frequencies rather than by fixed rows. CheckScript walks the rows of one level, asserts
// their fields and order, and returns a ScriptShape whose totals the tests compare with eCount and
// TotalEnemies. CountPasses takes another route and rebuilds the passes from the log, so Logging
// has to be on before the level is generated. CheckScript also reads EnemyMultiplyer and
// EnemyBasic, so both must still hold the values the level was generated with.
class LevelGenerator : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EnemyMultiplyer = 2;
        EnemyBasic = 16;
        eCount = 0;
    }
};

// Kinds 0 (empty) and 1 (timer) lie outside the range on purpose: CheckScript relies on either of
// them ending a run of enemies.
bool IsEnemy(RtNumber obj) { return obj >= 2 && obj <= 10; }
bool IsItem(RtNumber obj) { return obj >= 14 && obj <= 16; }
bool Whole(RtNumber v) { return v == std::trunc(v); }

// What a script holds, read back from its rows.
struct ScriptShape {
    int rowsWritten = 0;
    int enemies = 0;
    int items = 0;
    int timers = 0;
    // Summed apart from the row count because a timer row adds its whole wait to eCount, while an
    // enemy or item row adds 1.
    RtNumber timerSum = 0;
    int largestCluster = 0;
};

// Checks every row of the script of `level` and the order of the rows: an
// item row is followed by a timer, an enemy and a timer; otherwise a run of
// enemies of one kind ends with a timer.
ScriptShape CheckScript(int level) {
    ScriptShape shape;
    // Level 1 with the settings of SetUp gives 1 * 2 + 16 = 18 enemies and so a table of 38 rows.
    const RtNumber numEnemies = level * EnemyMultiplyer + EnemyBasic;
    const RtInteger rows = LevelScript.DimensionSize(0);
    EXPECT_EQ(rows, TruncateToInteger(numEnemies * 2 + 2));
    // The level divides as an integer, so a new kind arrives every third level: level 1 allows up
    // to 0 + 1 + 2 = 3, level 9 up to 6. From level 24 the sum is 11, which the outer minimum
    // holds at 10.
    const RtNumber maxKind = std::min(10.0, std::min(9, level / 3 + 1) + 2.0);
    const RtNumber w = 50 - level;
    int r = 0;
    auto checkEnemy = [&](const LevelScriptRow& row) {
        EXPECT_TRUE(row.Obj >= 2 && row.Obj <= maxKind) << level << " row " << r << " kind " << row.Obj;
        EXPECT_EQ(row.Timer, 700);
        EXPECT_EQ(row.Health, 1);
        EXPECT_TRUE(row.Mov == 1 || row.Mov == 2);
        ++shape.enemies;
    };
    auto checkTimer = [&](const LevelScriptRow& row) {
        EXPECT_EQ(row.Obj, 1) << level << " row " << r;
        // A wait is w plus two draws from 0 to w, which gives the range w to 3 * w: 49 to 147 on
        // level 1. At level 50 w is already 0, and from there on the wait is exactly one frame.
        if (w > 0) {
            EXPECT_TRUE(Whole(row.Timer) && row.Timer >= w && row.Timer <= 3 * w)
                << level << " " << row.Timer;
        } else {
            EXPECT_EQ(row.Timer, 1) << level;
        }
        ++shape.timers;
        shape.timerSum += row.Timer;
    };
    // Obj 0 marks the first unwritten row. The rows must therefore have been empty before the
    // level was generated, or old rows would be read as part of the script.
    while (r < rows && LevelScript.At(r).Obj != 0) {
        EXPECT_EQ(LevelScript.At(r).Group, 0);
        if (IsItem(LevelScript.At(r).Obj)) {
            EXPECT_EQ(LevelScript.At(r).Timer, 300 - level);
            ++shape.items;
            ++r;
            // Three more rows have to follow the item: timer, enemy, timer. The check comes before
            // they are read, and the break keeps the walk inside the table after a failure.
            EXPECT_LT(r + 2, rows);
            if (r + 2 >= rows) break;
            checkTimer(LevelScript.At(r++));
            checkEnemy(LevelScript.At(r++));
            checkTimer(LevelScript.At(r++));
            continue;
        }
        // Zero members is a legal outcome: a cluster whose first bound is 0 writes its timer row
        // alone, and the loop below then runs no turn.
        int members = 0;
        const RtNumber kind = LevelScript.At(r).Obj;
        while (r < rows && IsEnemy(LevelScript.At(r).Obj)) {
            EXPECT_EQ(LevelScript.At(r).Obj, kind) << level << " row " << r;
            checkEnemy(LevelScript.At(r++));
            ++members;
        }
        shape.largestCluster = std::max(shape.largestCluster, members);
        EXPECT_LT(r, rows);
        if (r >= rows) break;
        checkTimer(LevelScript.At(r++));
    }
    shape.rowsWritten = r;
    // Passes go on while fewer than 2 * numEnemies - 1 rows are written. On level 1 a pass can
    // still start at 34 rows, and an item pass of four rows then fills the table to exactly 38.
    EXPECT_GE(r, numEnemies * 2 - 1) << level;
    EXPECT_LE(r, numEnemies * 2 + 2) << level;
    for (; r < rows; ++r) EXPECT_EQ(LevelScript.At(r).Obj, 0) << level << " row " << r << " after the script";
    return shape;
}

TEST_F(LevelGenerator, EveryLevelsScriptHasItsShapeBudgetAndCounts) {
    // Each rule's first levels and its turns: kinds, cluster sizes, the timer waits.
    for (int level : {1, 2, 3, 5, 6, 9, 10, 11, 20, 24, 27, 30, 49, 50, 51, 60}) {
        for (int seed = 0; seed < 3; ++seed) {
            // Gives each pair of level and seed its own number, so a failure can be repeated by
            // itself: level 9 with seed 2 is 902.
            SeedRandom(level * 100 + seed);
            DimGlobals();
            Level = level;
            // Set to non-zero values so that the sum of 0 expected below shows GenerateLevel
            // clearing them.
            Shots = Kills = Powerups = Deaths = 4;
            LiveEnemies = ScriptPosition = 9;
            // Read after DimGlobals and before the call, since the generator adds to eCount
            // instead of setting it.
            const RtNumber budgetBefore = eCount;
            GenerateLevel();
            const ScriptShape shape = CheckScript(level);
            EXPECT_EQ(eCount, budgetBefore + shape.enemies + shape.items + shape.timerSum) << level;
            EXPECT_EQ(TotalEnemies, shape.enemies);
            EXPECT_EQ(NumEnemies, level * 2 + 16);
            EXPECT_EQ(Shots + Kills + Powerups + Deaths + LiveEnemies + ScriptPosition, 0);
            if (level == 1) {
                EXPECT_LE(shape.largestCluster, 3);
            }
            // One broken level would fail row after row, so the test stops at the first one.
            if (HasFailure()) return;
        }
    }
}

TEST_F(LevelGenerator, FieldsAndRowsThatTheScriptDoesNotWriteKeepWhatTheyHeld) {
    SeedRandom(5);
    Level = 1;
    LevelScript.Redim(60, 0, 0, 0);
    for (RtInteger r = 0; r < 60; ++r) {
        // Kind 12 is neither a timer, an enemy nor an item that the generator writes, so the first
        // row still holding 12 is the first one it left alone.
        LevelScript.At(r).Obj = 12;
        LevelScript.At(r).Group = 6;
        LevelScript.At(r).X2 = 5;
    }
    GenerateLevel();
    // The table shrinks from 60 rows to the 38 of level 1, and the rows that remain must keep
    // their contents.
    ASSERT_EQ(LevelScript.DimensionSize(0), 38);
    RtInteger written = 0;
    while (written < 38 && LevelScript.At(written).Obj != 12) ++written;
    EXPECT_GE(written, 35);
    for (RtInteger r = 0; r < 38; ++r) {
        EXPECT_EQ(LevelScript.At(r).Group, 6);
        EXPECT_EQ(LevelScript.At(r).X2, 5);
        if (r >= written) {
            EXPECT_EQ(LevelScript.At(r).Obj, 12);
        }
    }
}

// Past level 50 a timer row used to hold 50 - Level, a negative wait that took
// from the budget: the runner then passed over the rest of the script.
TEST_F(LevelGenerator, LevelsPast50KeepABudgetForEveryRow) {
    for (int level : {50, 51, 80, 200}) {
        SeedRandom(level);
        DimGlobals();
        Level = level;
        eCount = 0;
        GenerateLevel();
        const ScriptShape shape = CheckScript(level);
        // With a wait of one frame per timer row, the sum of the waits equals the number of timer
        // rows.
        EXPECT_EQ(eCount, shape.enemies + shape.items + shape.timers);
        // The runner, called as the in-level loop calls it, places every enemy.
        RtNumber mapTimer = 0, placed = 0;
        // RunLevelScript handles at most one row per call and hands back the frame counter, so the
        // loop adds 1 for the frame that passes between calls. Placed enemies are counted by the
        // rise of LiveEnemies.
        while (LevelScript.DimensionSize(0) - 2 > ScriptPosition) {
            const RtNumber live = LiveEnemies;
            mapTimer = RunLevelScript(mapTimer) + 1;
            placed += LiveEnemies - live;
        }
        EXPECT_EQ(placed, shape.enemies) << level;
        EXPECT_GT(eCount, 0) << level;
    }
}

// What the passes of one logged level added, read from the generator's lines.
struct PassCounts {
    int clusterEnemies = -1;  // the most members a cluster could get
    int passes = 0, itemPasses = 0, clusterPasses = 0;
    std::map<int, int> singleKinds, itemKinds, clusterSizes;
};

// Reads the log as a small state machine. An item pass logs "ADD Item", "ADD Timer", "ADD Enemy
// -3", "Add Timer"; a cluster pass logs its members and then "ADD Timer". The two spellings of the
// timer line differ only in case, and that difference must be kept.
PassCounts CountPasses(const std::vector<std::string>& log) {
    PassCounts counts;
    bool inItemPass = false, itemKindDue = false;
    int members = 0;
    for (const std::string& line : log) {
        const std::string head = "--- MaxEnemySize - ";
        if (line.rfind(head, 0) == 0) counts.clusterEnemies = std::stoi(line.substr(line.rfind(' ') + 1));
        if (itemKindDue && line.rfind("Obj   ", 0) == 0) {
            // The first row dump after "ADD Item" holds the item's Obj. Kinds count from 1, so Obj
            // 16 becomes 16 - 13 = 3.
            ++counts.itemKinds[std::stoi(line.substr(6)) - 13];
            itemKindDue = false;
        }
        if (line == "ADD Item") {
            ++counts.itemPasses;
            ++counts.passes;
            inItemPass = itemKindDue = true;
        } else if (line == "ADD Enemy to Cluster") {
            ++members;
        } else if (line.rfind("ADD Enemy -", 0) == 0) {
            // The prefix is 11 characters long with its dash, so "ADD Enemy -3" yields 3 and not
            // -3. An item pass was already counted at its "ADD Item" line, but its enemy still
            // belongs to the kinds.
            ++counts.singleKinds[std::stoi(line.substr(11))];
            if (!inItemPass) ++counts.passes;
        } else if (line == "ADD Timer" && !inItemPass) {
            // Outside an item pass this line closes a cluster, even one without members, which is
            // then counted under size 0.
            ++counts.clusterPasses;
            ++counts.passes;
            ++counts.clusterSizes[members];
            members = 0;
        } else if (line == "Add Timer") {
            inItemPass = false;
        }
    }
    return counts;
}

TEST_F(LevelGenerator, PassesItemsKindsAndClustersComeWithTheirChances) {
    Logging = 1;
    EnemyBasic = 100;
    Level = 27;  // enemy kinds 2 to 11, 11 becoming 10
    int passes = 0, items = 0, clusters = 0, passesOfClusterLevels = 0, levelsWithClusters = 0;
    std::map<int, int> singleKinds, itemKinds;
    double sizeZero = 0, expectedSizeZero = 0, clusterCount = 0;
    for (int seed = 0; seed < 6; ++seed) {
        SeedRandom(777 + seed);
        DimGlobals();
        // The old log goes before each level, so that the counts belong to one seed.
        std::remove("Debug.log");
        GenerateLevel();
        const PassCounts counts = CountPasses(LogTexts());
        ASSERT_GE(counts.clusterEnemies, 0);
        passes += counts.passes;
        items += counts.itemPasses;
        for (const auto& [kind, n] : counts.singleKinds) singleKinds[kind] += n;
        for (const auto& [kind, n] : counts.itemKinds) itemKinds[kind] += n;
        // A level may forbid clusters, and its cluster draws then give single enemies. Only levels
        // that show a cluster enter the cluster share, or the share would come out too low.
        if (counts.clusterPasses > 0) {
            ++levelsWithClusters;
            clusters += counts.clusterPasses;
            passesOfClusterLevels += counts.passes;
            clusterCount += counts.clusterPasses;
            sizeZero += counts.clusterSizes.count(0) ? counts.clusterSizes.at(0) : 0;
            // A cluster stays empty when its first bound, drawn from 0 to clusterEnemies, is 0.
            // With up to 3 members that is one cluster in 4.
            expectedSizeZero += counts.clusterPasses / (counts.clusterEnemies + 1.0);
            for (const auto& [size, n] : counts.clusterSizes) EXPECT_LE(size, counts.clusterEnemies);
        }
    }
    ExpectShare(items, passes, 11.0 / 101, "item passes");
    ASSERT_GT(levelsWithClusters, 0);
    ExpectShare(clusters, passesOfClusterLevels, 40.0 / 101, "cluster passes");
    int singles = 0;
    for (const auto& [kind, n] : singleKinds) singles += n;
    for (int kind = 2; kind <= 10; ++kind) {
        // Ten equally likely draws give kinds 2 to 11, and 11 is held at 10, so kind 10 takes two
        // shares of the ten.
        ExpectShare(singleKinds[kind], singles, kind == 10 ? 0.2 : 0.1, "kind " + std::to_string(kind));
    }
    // The loop above has already inserted keys 2 to 10 by indexing, so a size of 9 means that no
    // other kind turned up.
    EXPECT_EQ(singleKinds.size(), 9u);
    ExpectShare(itemKinds[1], items, 0.25, "ammunition");
    ExpectShare(itemKinds[2], items, 0.25, "health");
    // The draw gives 1 to 4 and 4 is held at 3, which doubles the share of kind 3.
    ExpectShare(itemKinds[3], items, 0.5, "fire rate");
    // The square root of an expected count approximates its standard deviation, so this allows
    // four of them plus 1: an expectation of 25 accepts 4 to 46.
    EXPECT_NEAR(sizeZero, expectedSizeZero, 4 * std::sqrt(expectedSizeZero) + 1);
    EXPECT_GT(clusterCount, 0);
}

}  // namespace
