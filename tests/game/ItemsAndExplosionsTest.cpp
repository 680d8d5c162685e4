// Items: row choice, spin and life. Explosions: row choice, the 17 cells, the sound.
#include "game/ItemsAndExplosions.h"

#include <set>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"
#include "runtime/MathCommands.h"

namespace {

using gametest::LogTexts;
using gametest::PlayTest;
using recorder::Calls;
using recorder::CallsStartingWith;

// Checks the two global tables that hold dropped items and running explosions. DropItem and
// AddExplosion claim a row, and UpdateItems and DrawExplosions then draw the rows in use and move
// them on by one frame a call until they are free again. The tests read and change rows directly
// through TableRow, so they depend on which row a new entry takes.
class ItemsAndExplosions : public PlayTest {
protected:
    // A kind other than 0 marks a row as taken; tests free one by setting its kind to 0.
    static void FillItems() {
        for (int i = 0; i < Items.DimensionSize(0); ++i) TableRow(Items, i) = ItemRow{46, 1, 5, 5, 0, 100};
    }
    // Here the frame marks the row: 5 means running, and 0 means free.
    static void FillExplosions() {
        for (int i = 0; i < Explosion.DimensionSize(0); ++i) TableRow(Explosion, i) = ExplosionRow{1, 1, 5};
    }
};

// With rows 1 and 3 free, row 3 is taken and row 1 stays free. The sprite is 45 + kind, so kind 3
// gives 48. In a full table row 0 is overwritten.
TEST_F(ItemsAndExplosions, AnItemTakesTheHighestFreeRowElseRowZero) {
    FillItems();
    TableRow(Items, 1).kind = 0;
    TableRow(Items, 3).kind = 0;
    DropItem(40, 50, 3);
    const ItemRow& row = TableRow(Items, 3);
    EXPECT_EQ(row.kind, 3);
    EXPECT_EQ(row.sprite, 48);
    EXPECT_EQ(row.x, 40);
    EXPECT_EQ(row.y, 50);
    EXPECT_EQ(row.life, 300);
    EXPECT_GE(row.angle, 0);
    EXPECT_LE(row.angle, 360);
    EXPECT_EQ(TableRow(Items, 1).kind, 0);

    FillItems();
    DropItem(70, 80, 4);
    EXPECT_EQ(TableRow(Items, 0).kind, 4);
    EXPECT_EQ(TableRow(Items, 0).sprite, 49);
    EXPECT_EQ(TableRow(Items, 0).x, 70);

    // A kind outside 1 to 4 sets only the kind.
    Items.Dim(5, 0, 0, 0);
    // The table was just emptied, so row 4 is the highest free one. Sprite and life keep their 0.
    DropItem(70, 80, 7);
    EXPECT_EQ(TableRow(Items, 4).kind, 7);
    EXPECT_EQ(TableRow(Items, 4).sprite, 0);
    EXPECT_EQ(TableRow(Items, 4).life, 0);
}

TEST_F(ItemsAndExplosions, StartingAnglesRunFromZeroTo360) {
    // A fixed seed makes the run repeatable. Over 20000 drops, about 55 fall on each of the 361
    // whole angles, so in practice none is missed.
    SeedRandom(12345);
    std::set<RtNumber> angles;
    for (int drop = 0; drop < 20000; ++drop) {
        // Emptying the table sends every drop to row 4, where the angle is read; otherwise the
        // rows would fill up from the top.
        Items.Dim(5, 0, 0, 0);
        DropItem(0, 0, 1);
        angles.insert(TableRow(Items, 4).angle);
    }
    EXPECT_EQ(angles.size(), 361u);
    EXPECT_EQ(*angles.begin(), 0);
    EXPECT_EQ(*angles.rbegin(), 360);
}

TEST_F(ItemsAndExplosions, ItemsSpinAndAgeInEveryFrame) {
    DropItem(RtNumber(30.7), RtNumber(-2.5), 2);
    ItemRow& row = TableRow(Items, 4);
    // Replaces the random starting angle so that the wrap comes at a known frame. The draws show
    // 330, 345, 360 and 15: only a value above 360 loses 360. The coordinates drop their fractions
    // toward zero, so -2.5 is drawn at -2.
    row.angle = 330;
    UpdateItems();
    EXPECT_EQ(Calls(), std::vector<std::string>{"DrawSpriteRotated 47 30 -2 330"});
    EXPECT_EQ(row.life, 299);
    UpdateItems();  // 345 + 15 stays 360 for one frame
    UpdateItems();
    UpdateItems();
    const auto drawn = CallsStartingWith("DrawSpriteRotated ");
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[2], "DrawSpriteRotated 47 30 -2 360");
    EXPECT_EQ(drawn[3], "DrawSpriteRotated 47 30 -2 15");
    EXPECT_EQ(row.angle, 30);
}

// The life of 300 falls by one per update. The last ten calls draw nothing, and the cleared kind
// lets the row be taken again.
TEST_F(ItemsAndExplosions, AnItemIsDrawn300TimesThenFreed) {
    DropItem(10, 10, 1);
    for (int frame = 0; frame < 310; ++frame) UpdateItems();
    EXPECT_EQ(CallsStartingWith("DrawSpriteRotated 46 ").size(), 300u);
    const ItemRow& row = TableRow(Items, 4);
    EXPECT_EQ(row.kind, 0);
    EXPECT_EQ(row.sprite, 0);
    EXPECT_EQ(row.life, 0);
}

TEST_F(ItemsAndExplosions, AnExplosionTakesTheHighestFreeRowElseRowZero) {
    FillExplosions();
    TableRow(Explosion, 0).frame = 0;
    TableRow(Explosion, 7).frame = 0;
    AddExplosion(100, 90);
    EXPECT_EQ(TableRow(Explosion, 7).frame, 1);
    EXPECT_EQ(TableRow(Explosion, 7).x, 100);
    EXPECT_EQ(TableRow(Explosion, 0).frame, 0);
    EXPECT_EQ(CallsStartingWith("PlaySoundSlot "), std::vector<std::string>{"PlaySoundSlot 9 0 1"});

    FillExplosions();
    // No row is free, so row 0 starts over at frame 1 with the new position, while row 9 keeps its
    // frame 5.
    AddExplosion(20, 30);  // an eleventh while ten run
    const ExplosionRow& row = TableRow(Explosion, 0);
    EXPECT_EQ(row.frame, 1);
    EXPECT_EQ(row.x, 20);
    EXPECT_EQ(row.y, 30);
    EXPECT_EQ(TableRow(Explosion, 9).frame, 5);
}

TEST_F(ItemsAndExplosions, AnExplosionShowsItsSeventeenCellsOnce) {
    int sheetWidth = 0, sheetHeight = 0;
    recorder::SpriteSize(44, sheetWidth, sheetHeight);
    // The generated sheet holds the 17 cells of 59 x 90.
    EXPECT_GE((sheetWidth / 59) * (sheetHeight / 90), 17);
    Logging = 1;
    AddExplosion(RtNumber(100.9), 40);
    // Drops the sound call made by AddExplosion, so that only drawing calls are compared.
    recorder::ClearCalls();
    for (int frame = 0; frame < 20; ++frame) DrawExplosions();
    std::vector<std::string> expected;
    // Frame 1 draws cell 0 and frame 17 draws cell 16, after which the row is free. The cell is
    // placed 30 left of and 40 above the given point, without the fraction: 100.9 gives 70 and 40
    // gives 0.
    for (int cell = 0; cell < 17; ++cell)
        expected.push_back("DrawAnimFrame 44 " + std::to_string(cell) + " 70 0");
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(TableRow(Explosion, 9).frame, 0);
    // One line per call, running or not.
    int lines = 0;
    // Other log texts may be present, so only matching ones are counted: 20 calls log 20 lines but
    // draw 17 cells.
    for (const std::string& text : LogTexts()) lines += text == "Drawing explosions";
    EXPECT_EQ(lines, 20);
}

}  // namespace
