// The ten flight patterns on the real random generator: fixed and drawn
// fields, the fields left alone, the chances of the random picks.
#include "game/PathPatterns.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/GameTestSupport.h"
#include "runtime/MathCommands.h"
#include "support/EndReport.h"

namespace {

using gametest::GameTest;
using gametest::ExpectShare;
using gametest::LogTexts;

class PathPatterns : public GameTest {};

// The value lies outside everything the patterns write, whose largest magnitude is 640, so a field
// that was written cannot be mistaken for one left alone.
constexpr RtNumber kUntouched = 7777;

// A row whose every field holds kUntouched but Obj.
LevelScriptRow MarkedRow(RtNumber obj) {
    LevelScriptRow row;
    // The members are reached through pointers so that one loop can mark them all. A field added
    // to the row needs an entry here, or a pattern that overwrites it goes unnoticed.
    for (RtNumber* field : {&row.Group, &row.Timer, &row.Mov, &row.StarX, &row.StarY, &row.Move1, &row.X1,
                            &row.Y1, &row.Move2, &row.X2, &row.Y2, &row.EndX, &row.EndY, &row.Health}) {
        *field = kUntouched;
    }
    row.Obj = obj;
    return row;
}

enum Kind { U, V, H, S };  // untouched, -100..100, -160..160, 640 or -640
struct Expect {
    Kind kind;
    RtNumber value;  // for a fixed field; kind U means the value is kUntouched
};
// A fixed value shares kind U with the untouched fields, since both are checked by plain equality;
// only the expected value differs.
constexpr Expect F(RtNumber v) { return {U, v}; }
constexpr Expect kU{U, kUntouched}, kV{V, 0}, kH{H, 0}, kS{S, 0};

// Checks one field against its expectation. The limits of a range are allowed, so -100 and 100 fit
// kind V, while 100.5 and 101 do not.
bool Fits(const Expect& e, RtNumber value) {
    const bool whole = value == std::trunc(value);
    switch (e.kind) {
        case U:
            return value == e.value;
        case V:
            return whole && value >= -100 && value <= 100;
        case H:
            return whole && value >= -160 && value <= 160;
        case S:
            return value == 640 || value == -640;
    }
    return false;
}

TEST_F(PathPatterns, EachPatternWritesItsFieldsAndLeavesTheOthers) {
    // #Mov StarX StarY Move1 X1 Y1 EndX EndY, as the pattern table gives them.
    const Expect table[10][8] = {
        {F(1), F(-640), kV, kU, kU, kU, F(640), kV},        {F(2), F(640), kV, F(1), F(0), kV, F(-640), kV},
        {F(2), F(640), kV, F(1), kH, kV, F(-640), kV},      {F(2), F(640), kV, F(1), F(-640), kV, F(640), kV},
        {F(2), F(-640), kV, F(1), F(640), kV, F(-640), kV}, {F(1), kV, F(-480), kU, kU, kU, kV, F(480)},
        {F(1), kV, F(480), kU, kU, kU, kV, F(-480)},        {F(2), kV, F(-480), F(1), kV, kV, kS, kV},
        {F(2), kV, F(480), F(1), kV, F(-480), kV, F(480)},  {F(1), F(-640), kV, kU, kU, kU, F(640), kV},
    };
    // With a fixed seed the draws are the same on every run, so a failure can be repeated.
    SeedRandom(15);
    for (int path = 1; path <= 10; ++path) {
        for (int n = 0; n < 200; ++n) {
            // The row is marked again before each call. Otherwise a field the pattern failed to
            // write could still hold a fitting value from the pass before.
            LevelScript.At(3) = MarkedRow(5);
            BuildEnemyPath(path, 3);
            const LevelScriptRow& row = LevelScript.At(3);
            // The order has to match the columns of the table above, because both are read with
            // the same index.
            const RtNumber fields[8] = {row.Mov, row.StarX, row.StarY, row.Move1,
                                        row.X1,  row.Y1,    row.EndX,  row.EndY};
            for (int c = 0; c < 8; ++c)
                ASSERT_TRUE(Fits(table[path - 1][c], fields[c])) << path << " field " << c;
            for (RtNumber other : {row.Group, row.Timer, row.Move2, row.X2, row.Y2, row.Health}) {
                ASSERT_EQ(other, kUntouched) << path;
            }
            ASSERT_EQ(row.Obj, 5);
        }
    }
}

TEST_F(PathPatterns, AOneLegPatternKeepsTheOldWaypoint) {
    SeedRandom(3);
    // Pattern 3 has two legs and writes Move1, X1 and Y1, while pattern 6 has one leg and sets
    // only Mov, the start and the end.
    BuildEnemyPath(3, 0);
    // This has to be a copy, not a reference, because the next call writes to the same row.
    const LevelScriptRow before = LevelScript.At(0);
    BuildEnemyPath(6, 0);
    EXPECT_EQ(LevelScript.At(0).Mov, 1);
    EXPECT_EQ(LevelScript.At(0).Move1, before.Move1);
    EXPECT_EQ(LevelScript.At(0).X1, before.X1);
    EXPECT_EQ(LevelScript.At(0).Y1, before.Y1);
}

TEST_F(PathPatterns, RandomPicksHaveTheirChances) {
    // The chosen pattern is read from the log, so logging has to be on while the picks are made.
    Logging = 1;
    SeedRandom(2026);
    constexpr int kPicks = 3000;
    // Path 0 asks for a random pattern.
    for (int n = 0; n < kPicks; ++n) BuildEnemyPath(0, 1);
    // Eleven counters let the pattern number serve as the index; at() throws if a number above 10
    // turns up.
    std::vector<int> picked(11, 0);
    for (const std::string& line : LogTexts()) {
        const std::string prefix = "PATH - Adding path";
        // The number follows the prefix directly, so "PATH - Adding path10" counts for pattern 10.
        // The extra line that pattern 10 logs starts differently and is not counted.
        if (line.compare(0, prefix.size(), prefix) == 0) ++picked.at(std::stoi(line.substr(prefix.size())));
    }
    EXPECT_EQ(picked[0], 0);
    // A chance of a tenth means about 300 of the 3000 picks for each pattern.
    for (int path = 1; path <= 10; ++path)
        ExpectShare(picked[path], kPicks, 0.1, "pattern " + std::to_string(path));

    // The second round reads the row itself, so the log need not grow by another 3000 calls.
    Logging = 0;
    int right = 0;
    std::vector<int> vValues(201, 0);
    for (int n = 0; n < kPicks; ++n) {
        BuildEnemyPath(8, 2);
        right += LevelScript.At(2).EndX == 640;
        // EndY runs from -100 to 100 and is shifted by 100 to index the 201 counters.
        ++vValues.at(static_cast<int>(LevelScript.At(2).EndY) + 100);
    }
    // The two sides are not equally likely: about 1364 of 3000 should leave to the right. Writing
    // 5.0 keeps the division from being done in integers, which would give 0.
    ExpectShare(right, kPicks, 5.0 / 11, "pattern 8 leaves to the right");
    // An even draw over 201 values puts about 45 of 3000 picks in three neighbouring ones, so an
    // empty group at either end means the range is cut short.
    EXPECT_GT(vValues[0] + vValues[1] + vValues[2], 0);
    EXPECT_GT(vValues[198] + vValues[199] + vValues[200], 0);
}

TEST_F(PathPatterns, TheBossPatternNamesTheRowAndItsObject) {
    Logging = 1;
    // The object number is set beforehand because the second log line repeats it after the row
    // number. The pattern still writes the row, as StarX shows.
    LevelScript.At(7).Obj = 15;
    BuildEnemyPath(10, 7);
    const std::vector<std::string> log = LogTexts();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "PATH - Adding path10");
    EXPECT_EQ(log[1], "ERROR!!!! BOSS SCRIPT CALLED for 7 ID 15");
    EXPECT_EQ(LevelScript.At(7).StarX, -640);
}

using PathPatternsDeathTest = PathPatterns;

// The alias gives the suite a name ending in DeathTest, which GoogleTest runs ahead of ordinary
// suites. One index lies above the table and one below it.
TEST_F(PathPatternsDeathTest, ARowOutsideTheTableIsError9) {
    EXPECT_ENDS_WITH_ERROR(BuildEnemyPath(1, 25), 9);
    EXPECT_ENDS_WITH_ERROR(BuildEnemyPath(10, -26), 9);
}

}  // namespace
