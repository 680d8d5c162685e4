// The six record tables after DimGlobals, and rows beyond their ends.
#include "game/GameTables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "support/EndReport.h"

namespace {

using gametest::GameTest;

class GameTables : public GameTest {};

// True when every row, row 0 included, holds zeros and, for a high score, an empty name. A row
// made of numbers alone is read as one run of RtNumber, so a new number field is covered without a
// change here. HighScoreRow also holds a text and has its fields named, so a field added there
// must be added to the condition too.
template <typename Row>
bool AllRowsFresh(RtArray<Row>& table) {
    for (RtInteger i = 0; i < table.DimensionSize(0); ++i) {
        const Row& row = table.At(i);
        if constexpr (std::is_same_v<Row, HighScoreRow>) {
            if (!(row.name == "") || row.score != 0 || row.awardS != 0 || row.awardP != 0 ||
                row.awardE1 != 0 || row.awardE2 != 0 || row.awardE3 != 0 || row.awardI != 0 ||
                row.awardC != 0) {
                return false;
            }
        } else {
            // A remainder would mean bytes that the loop below cannot reach; a BulletRow gives 11
            // steps.
            static_assert(sizeof(Row) % sizeof(RtNumber) == 0);
            const RtNumber* a = reinterpret_cast<const RtNumber*>(&row);
            for (size_t n = 0; n < sizeof(Row) / sizeof(RtNumber); ++n) {
                if (a[n] != 0) return false;
            }
        }
    }
    return true;
}

TEST_F(GameTables, DimGlobalsShowsThePointerAndGivesFreshTablesOfTheirSizes) {
    // Old values and a LevelScript grown to 40 rows give DimGlobals something to undo.
    HighScores.At(3).score = 7;
    ObjList.At(29).Time = 5;
    LevelScript.Redim(40, 0, 0, 0);
    LevelScript.At(39).Obj = 2;
    // Emptied so that the first recorded call is one that DimGlobals makes.
    recorder::Reset();
    DimGlobals();
    EXPECT_EQ(recorder::Calls().front(), "ShowSystemPointer 1");
    EXPECT_EQ(HighScores.DimensionSize(0), 21);
    EXPECT_EQ(Bullets.DimensionSize(0), 10);
    EXPECT_EQ(LevelScript.DimensionSize(0), 25);
    EXPECT_EQ(ObjList.DimensionSize(0), 30);
    EXPECT_EQ(Explosion.DimensionSize(0), 10);
    EXPECT_EQ(Items.DimensionSize(0), 5);
    EXPECT_TRUE(AllRowsFresh(HighScores));
    EXPECT_TRUE(AllRowsFresh(Bullets));
    EXPECT_TRUE(AllRowsFresh(LevelScript));
    EXPECT_TRUE(AllRowsFresh(ObjList));
    EXPECT_TRUE(AllRowsFresh(Explosion));
    EXPECT_TRUE(AllRowsFresh(Items));
}

// Capacities grow in blocks of 64, the enemy table's in the Windows program
// in blocks of 8: 30 rows take 32 there.
TEST_F(GameTables, TablesTakeTheirProgramsBlocks) {
#if defined(_WIN32)
    constexpr std::int32_t kObjListCapacity = 32;
#else
    constexpr std::int32_t kObjListCapacity = 64;
#endif
    // A first size of 0 takes one fresh block, whatever an earlier test grew.
    HighScores.Dim(0, 0, 0, 0);
    Bullets.Dim(0, 0, 0, 0);
    LevelScript.Dim(0, 0, 0, 0);
    ObjList.Dim(0, 0, 0, 0);
    Explosion.Dim(0, 0, 0, 0);
    Items.Dim(0, 0, 0, 0);
    // With the tables down to one block, the capacities show the block size: 21 rows fit one block
    // of 64, while 30 rows take four blocks of 8.
    DimGlobals();
    EXPECT_EQ(HighScores.capacity, 64);
    EXPECT_EQ(Bullets.capacity, 64);
    EXPECT_EQ(LevelScript.capacity, 64);
    EXPECT_EQ(ObjList.capacity, kObjListCapacity);
    EXPECT_EQ(Explosion.capacity, 64);
    EXPECT_EQ(Items.capacity, 64);
}

TEST_F(GameTables, FieldsLieInTheirOrder) {
    // Every number field of a row in the documented order, without gaps.
    EXPECT_EQ(sizeof(BulletRow), 11 * sizeof(RtNumber));
    EXPECT_EQ(sizeof(LevelScriptRow), 15 * sizeof(RtNumber));
    EXPECT_EQ(sizeof(ObjListRow), 21 * sizeof(RtNumber));
    EXPECT_EQ(sizeof(ExplosionRow), 3 * sizeof(RtNumber));
    EXPECT_EQ(sizeof(ItemRow), 6 * sizeof(RtNumber));
    // Three fields lie before Mov, and Health at 14 is the last of 15; a field moved across Mov
    // shows here although the row's size stays the same.
    EXPECT_EQ(offsetof(LevelScriptRow, Mov), 3 * sizeof(RtNumber));
    EXPECT_EQ(offsetof(LevelScriptRow, Health), 14 * sizeof(RtNumber));
    EXPECT_EQ(offsetof(ObjListRow, MovementStage), 6 * sizeof(RtNumber));
    EXPECT_EQ(offsetof(ObjListRow, Time), 19 * sizeof(RtNumber));
    EXPECT_EQ(offsetof(BulletRow, life), 9 * sizeof(RtNumber));
}

TEST_F(GameTables, ANegativeRowCountsFromTheEnd) {
    Items.At(4).kind = 3;
    // -1 plus the 5 rows gives row 4.
    EXPECT_EQ(TableRow(Items, -1).kind, 3);
    // Fractions are cut toward zero before the row is chosen: -0.9 becomes row 0, not the last
    // row, and 29.99 becomes 29, not 30, which is beyond the end.
    EXPECT_EQ(&TableRow(Items, RtNumber(-0.9)), &Items.At(0));
    EXPECT_EQ(&TableRow(ObjList, RtNumber(29.99)), &ObjList.At(29));
}

using GameTablesDeathTest = GameTables;

// Rows count from 0, so a row equal to the size is the first one outside. On the negative side -6
// plus the 5 Items is -1, still outside.
TEST_F(GameTablesDeathTest, RowsBeyondTheTablesEndTheProgramWithError9) {
    EXPECT_ENDS_WITH_ERROR(TableRow(HighScores, 21), 9);
    EXPECT_ENDS_WITH_ERROR(TableRow(ObjList, 30), 9);
    EXPECT_ENDS_WITH_ERROR(TableRow(Items, 5), 9);
    EXPECT_ENDS_WITH_ERROR(TableRow(Items, -6), 9);
    EXPECT_ENDS_WITH_ERROR(TableRow(LevelScript, 25), 9);
}

}  // namespace
