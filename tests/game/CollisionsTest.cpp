// The collision pass on the generated pictures' real alpha masks (as
// ImageMagick shows them): kills and item drops, hits on the helicopter and
// the shield time, pick-ups and their limits.
#include "game/Collisions.h"

#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"
#include "game/PlayerHelicopter.h"
#include "game/support/ScriptedRandom.h"

namespace {

using gametest::PlayTest;
using recorder::CallsStartingWith;

// Where the pictures are solid, in image pixels:
// heli.png (sprite 18, 32 x 32): rows 0 to 2 and columns 0 to 4 clear; row 3
//   solid at columns 14 to 17; rows 14 to 20 solid from column 5 to 26.
// air1.png (sprite 20, 24 x 24): rows 8 to 13 solid across the whole width.
// Gun1.png (sprite 35, cells of 32 x 12): in rows 5 and 6 cell 0 is solid
//   from column 3, cell 1 from column 5, cell 2 from column 7.
// item_*.png (sprites 46 to 49, 16 x 16): rows 4 to 11 solid across the
//   width; row 15 solid at columns 4 to 11.
constexpr int kHeliLeft = 144;  // the helicopter centred on (160, 120)
constexpr int kHeliTop = 104;

class Collisions : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        scriptedrandom::Script({});
        ResetNewGame();
        WeaponSpeed = 7;  // not what a hit sets
        CharX = 160;
        CharY = 120;
        mySheildCounter = 250;
        Missle = 3;
        LiveEnemies = 0;
        Kills = 0;
    }
    void TearDown() override {
        EXPECT_EQ(scriptedrandom::Remaining(), 0u) << "draws scripted but not made";
        EXPECT_EQ(scriptedrandom::Overruns(), 0u) << "draws made beyond the script";
    }

    // An air1 enemy whose image has its top-left corner at (left, top).
    static void PlaceEnemy(int row, int left, int top, RtNumber points = 1100) {
        ObjListRow& enemy = TableRow(ObjList, row);
        enemy = ObjListRow{};
        enemy.GFX = 20;
        enemy.ID = 2;
        enemy.Score = points;
        enemy.X1 = left - 160 + 12;
        enemy.Y1 = top - 120 + 12;
        enemy.Time = 999;
        ++LiveEnemies;
    }
    // A Gun1 shot drawn with cell frame - 1 at (x, y).
    static void PlaceShot(int row, int frame, int x, int y) {
        BulletRow& shot = TableRow(Bullets, row);
        shot = BulletRow{};
        shot.sprite = 35;
        shot.frame = frame;
        shot.frames = 3;
        shot.x = x;
        shot.y = y;
        shot.life = 10;
        shot.power = 1;
    }
    static void PlaceItem(int row, int kind, int x, int y) {
        TableRow(Items, row) = ItemRow{45 + RtNumber(kind), RtNumber(kind), RtNumber(x), RtNumber(y), 0, 300};
    }
    static int LiveExplosions() {
        int count = 0;
        for (int i = 0; i < Explosion.DimensionSize(0); ++i) count += TableRow(Explosion, i).frame != 0;
        return count;
    }
};

TEST_F(Collisions, TheHelicopterIsHitOnlyWhereBothImagesAreSolid) {
    // An item approaches over the nose (clear rows 0 to 2) and from the left
    // (clear columns 0 to 4); the boxes overlap in every case.
    struct Case {
        int x;
        int y;
        bool picked;
    } cases[] = {
        {kHeliLeft + 10, kHeliTop - 13, false},  // item row 15 on heli row 2
        {kHeliLeft + 10, kHeliTop - 12, true},   // item row 15 on heli row 3
        {kHeliLeft - 11, kHeliTop + 10, false},  // item column 15 on heli column 4
        {kHeliLeft - 10, kHeliTop + 10, true},   // item column 15 on heli column 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Missle = 3;
        PlaceItem(0, 1, c.x, c.y);
        recorder::ClearCalls();
        CheckCollisions();
        EXPECT_EQ(TableRow(Items, 0).kind, c.picked ? 0 : 1);
        EXPECT_EQ(Missle, c.picked ? 4 : 3);
        EXPECT_EQ(CallsStartingWith("PlaySoundSlot 1 ").size(), c.picked ? 1u : 0u);
    }
}

TEST_F(Collisions, AShotIsTestedWithTheCellDrawnForItsFrame) {
    // The enemy's solid rows end at screen column 33; the shot's cells begin
    // 3, 5 and 7 columns into the cell.
    struct Case {
        int frame;
        int x;
        bool hit;
    } cases[] = {{1, 30, true}, {2, 30, false}, {3, 30, false}, {3, 26, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " at x " + std::to_string(c.x));
        ObjList.Dim(30, 0, 0, 0);
        LiveEnemies = 0;
        PlaceEnemy(0, 10, 50);
        PlaceShot(0, c.frame, c.x, 53);
        if (c.hit) scriptedrandom::Script({50});  // no item
        CheckCollisions();
        EXPECT_EQ(TableRow(ObjList, 0).ID, c.hit ? 0 : 2);
        EXPECT_EQ(TableRow(Bullets, 0).life, c.hit ? 0 : 10);
        EXPECT_EQ(LiveEnemies, c.hit ? 0 : 1);
    }
}

TEST_F(Collisions, OneShotDestroysEveryEnemyItOverlaps) {
    PlaceEnemy(3, 10, 50, 1100);
    PlaceEnemy(7, 34, 50, 1300);
    PlaceShot(2, 1, 20, 53);
    ScoreMultiplyer = 2;
    Kills = 4;
    scriptedrandom::Script({50, 8});  // two draws, neither drops an item
    CheckCollisions();
    EXPECT_EQ(TableRow(ObjList, 3).ID, 0);
    EXPECT_EQ(TableRow(ObjList, 7).ID, 0);
    EXPECT_EQ(Score, 2 * 1100 + 2 * 1300);
    EXPECT_EQ(Kills, 6);
    EXPECT_EQ(LiveEnemies, 0);
    EXPECT_EQ(TableRow(Bullets, 2).life, 0);
    // Each explosion at its enemy's top-left corner.
    ASSERT_EQ(LiveExplosions(), 2);
    EXPECT_EQ(TableRow(Explosion, 9).x, 10);
    EXPECT_EQ(TableRow(Explosion, 9).y, 50);
    EXPECT_EQ(TableRow(Explosion, 8).x, 34);
    EXPECT_EQ(TableRow(Explosion, 8).y, 50);
    for (int i = 0; i < Items.DimensionSize(0); ++i) EXPECT_EQ(TableRow(Items, i).kind, 0);
}

TEST_F(Collisions, OfTwoShotsOnOneEnemyTheLowerRowKillsAndTheOtherFliesOn) {
    PlaceEnemy(0, 10, 50);
    PlaceShot(4, 1, 30, 53);
    PlaceShot(6, 1, 30, 53);
    TableRow(Bullets, 9).life = -1;  // a spent row at the enemy is never tested
    TableRow(Bullets, 9).sprite = 35;
    TableRow(Bullets, 9).x = 30;
    TableRow(Bullets, 9).y = 53;
    scriptedrandom::Script({50});
    CheckCollisions();
    EXPECT_EQ(TableRow(Bullets, 4).life, 0);
    EXPECT_EQ(TableRow(Bullets, 6).life, 10);
    EXPECT_EQ(Kills, 1);
    EXPECT_EQ(LiveExplosions(), 1);
}

TEST_F(Collisions, AKillDropsTheItemOfItsDrawsRange) {
    struct Case {
        std::uint32_t draw;
        int kind;  // 0: none
    } cases[] = {{0, 2},  {5, 2},  {6, 0},  {9, 0},  {10, 1}, {20, 1}, {21, 0}, {29, 0},
                 {30, 3}, {45, 3}, {46, 0}, {59, 0}, {60, 4}, {75, 4}, {76, 0}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        Items.Dim(5, 0, 0, 0);
        PlaceEnemy(0, 10, 50);
        PlaceShot(0, 1, 30, 53);
        if (c.kind != 0) {
            scriptedrandom::Script({c.draw, 90});  // the item's angle is drawn too
        } else {
            scriptedrandom::Script({c.draw});
        }
        CheckCollisions();
        EXPECT_EQ(scriptedrandom::Remaining(), 0u);
        const ItemRow& item = TableRow(Items, 4);
        EXPECT_EQ(item.kind, c.kind);
        if (c.kind != 0) {
            EXPECT_EQ(item.sprite, 45 + c.kind);
            EXPECT_EQ(item.x, 10);
            EXPECT_EQ(item.y, 50);
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(TableRow(Items, i).kind, 0);
    }
}

TEST_F(Collisions, TwoEnemiesOnTheHelicopterCostTwoLives) {
    PlaceEnemy(5, kHeliLeft + 4, kHeliTop + 4);
    PlaceEnemy(12, kHeliLeft + 6, kHeliTop + 8);
    PlaceItem(2, 2, kHeliLeft + 8, kHeliTop + 8);  // not picked up: the shield is up by then
    WeaponPower = 4;
    WeaponDelay = 12;
    ScoreMultiplyer = 3;
    Lives = 3;
    Deaths = 0;
    CheckCollisions();
    EXPECT_EQ(Lives, 1);
    EXPECT_EQ(Deaths, 2);
    EXPECT_EQ(CallsStartingWith("PlaySoundSlot 10 ").size(), 2u);
    EXPECT_EQ(LiveExplosions(), 4);
    EXPECT_EQ(mySheild, 250);
    EXPECT_EQ(LiveEnemies, 0);
    EXPECT_EQ(WeaponPower, 1);
    EXPECT_EQ(WeaponDelay, 20);
    EXPECT_EQ(WeaponSpeed, 6);
    EXPECT_EQ(ScoreMultiplyer, 1);
    // The enemies fly on; neither Kills nor the item changes.
    EXPECT_EQ(TableRow(ObjList, 5).ID, 2);
    EXPECT_EQ(TableRow(ObjList, 12).ID, 2);
    EXPECT_EQ(Kills, 0);
    EXPECT_EQ(TableRow(Items, 2).kind, 2);
    // An explosion at the second enemy's corner, then one at the helicopter's centre.
    EXPECT_EQ(TableRow(Explosion, 7).x, kHeliLeft + 6);
    EXPECT_EQ(TableRow(Explosion, 6).x, 160);
    EXPECT_EQ(TableRow(Explosion, 6).y, 120);
}

TEST_F(Collisions, TheShieldTimeDecidesWhatIsTestedAndDrawn) {
    // A shot on an enemy far from the helicopter, an enemy and an item on the helicopter.
    struct Case {
        RtNumber start;
        bool shotsTested;
        bool shieldDrawn;
        bool itemsTested;
    } cases[] = {
        {1, true, true, true},      {149, true, true, true},    {150, false, true, true},
        {151, false, false, false}, {250, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.start));
        ObjList.Dim(30, 0, 0, 0);
        LiveEnemies = 0;
        Lives = 2;
        PlaceEnemy(0, 10, 50);
        PlaceShot(0, 1, 30, 53);
        PlaceEnemy(1, kHeliLeft + 4, kHeliTop + 4);
        PlaceItem(0, 2, kHeliLeft + 8, kHeliTop + 8);
        mySheild = c.start;
        if (c.shotsTested) scriptedrandom::Script({50});
        recorder::ClearCalls();
        CheckCollisions();
        EXPECT_EQ(mySheild, c.start - 1);
        EXPECT_EQ(TableRow(ObjList, 0).ID, c.shotsTested ? 0 : 2);
        EXPECT_EQ(TableRow(ObjList, 1).ID, 2);
        EXPECT_EQ(TableRow(Items, 0).kind, c.itemsTested ? 0 : 2);
        EXPECT_EQ(Lives, c.itemsTested ? 3 : 2);
        EXPECT_EQ(CallsStartingWith("SetBlendMode"),
                  (std::vector<std::string>{"SetBlendMode -0.5", "SetBlendMode 0"}));
        EXPECT_EQ(CallsStartingWith("DrawSpriteAt 45 ").size(), c.shieldDrawn ? 1u : 0u);
        if (c.shieldDrawn) {
            // Between the two blend changes.
            EXPECT_EQ(gametest::CallsFrom("SetBlendMode").at(1), "DrawSpriteAt 45 128 88");
        }
    }
}

TEST_F(Collisions, TheCallAfterTheShieldRunsOutTestsTheHelicopterAgain) {
    PlaceEnemy(4, kHeliLeft, kHeliTop);
    mySheild = 1;
    CheckCollisions();
    EXPECT_EQ(mySheild, 0);
    EXPECT_EQ(Lives, 3);
    CheckCollisions();
    EXPECT_EQ(Lives, 2);
    EXPECT_EQ(mySheild, 250);
    EXPECT_EQ(TableRow(ObjList, 4).ID, 2);
}

TEST_F(Collisions, APickUpRaisesItsValueOnlyWithinItsLimit) {
    struct Case {
        int kind;
        RtNumber* value;
        RtNumber before;
        RtNumber after;
    } cases[] = {
        {1, &Missle, 3, 4},      {1, &Missle, 5, 5},        {2, &Lives, 2, 3},
        {2, &Lives, 3, 3},       {3, &WeaponDelay, 20, 19}, {3, &WeaponDelay, 10, 10},
        {4, &WeaponPower, 1, 2}, {4, &WeaponPower, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " from " + std::to_string(c.before));
        *c.value = c.before;
        PlaceItem(3, c.kind, kHeliLeft + 8, kHeliTop + 8);
        recorder::ClearCalls();
        CheckCollisions();
        EXPECT_EQ(*c.value, c.after);
        EXPECT_EQ(TableRow(Items, 3).kind, 0);
        EXPECT_EQ(TableRow(Items, 3).sprite, 0);
        EXPECT_EQ(TableRow(Items, 3).x, kHeliLeft + 8);  // the rest of the row stays
        EXPECT_EQ(CallsStartingWith("PlaySoundSlot 1 ").size(), 1u);
    }
}

TEST_F(Collisions, AnItemDroppedByAKillCanBePickedUpInTheSameCall) {
    // A shot kills an enemy lying on the helicopter while the shield counts down.
    PlaceEnemy(0, kHeliLeft + 4, kHeliTop + 4);
    PlaceShot(0, 1, kHeliLeft, kHeliTop + 4);
    mySheild = 20;
    Lives = 2;
    scriptedrandom::Script({3, 0});  // health
    CheckCollisions();
    EXPECT_EQ(TableRow(ObjList, 0).ID, 0);
    EXPECT_EQ(TableRow(Items, 4).kind, 0);
    EXPECT_EQ(Lives, 3);
}

}  // namespace
