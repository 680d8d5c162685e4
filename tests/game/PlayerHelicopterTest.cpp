// The background tiles, the helicopter, the aim cross and a new game's values.
#include "game/PlayerHelicopter.h"

#include <sstream>
#include <string>
#include <vector>

#include "game/Bullets.h"
#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"

namespace {

using gametest::BlendModeLeft;
using gametest::LogTexts;
using gametest::PlayTest;
using recorder::Calls;

class PlayerHelicopter : public PlayTest {};

TEST_F(PlayerHelicopter, BackgroundTilesMoveAgainstTheHelicopter) {
    CharX = 160;
    CharY = 120;
    DrawBackground(1);
    // With the helicopter at 160, 120 the tiles stand 320 apart across and 240 apart down. The
    // whole list is compared, so the order counts too: column by column, each from top to bottom.
    const std::vector<std::string> expected = {
        "DrawSpriteAt 33 -480 -360", "DrawSpriteAt 33 -480 -120", "DrawSpriteAt 33 -480 120",
        "DrawSpriteAt 33 -160 -360", "DrawSpriteAt 33 -160 -120", "DrawSpriteAt 33 -160 120",
        "DrawSpriteAt 33 160 -360",  "DrawSpriteAt 33 160 -120",  "DrawSpriteAt 33 160 120",
    };
    EXPECT_EQ(Calls(), expected);
    recorder::ClearCalls();
    DrawBackground(2);
    ASSERT_EQ(Calls().size(), 9u);
    // Entry 4 is the middle tile, in the same place as for background 1 but with sprite 34.
    EXPECT_EQ(Calls()[4], "DrawSpriteAt 34 -160 -120");
    for (RtNumber other : {0, 3}) {
        recorder::ClearCalls();
        DrawBackground(other);
        EXPECT_TRUE(Calls().empty()) << other;
    }
}

TEST_F(PlayerHelicopter, BackgroundCoversTheScreenWhereverTheHelicopterIs) {
    int tileWidth = 0, tileHeight = 0;
    recorder::SpriteSize(33, tileWidth, tileHeight);
    // Two opposite corners, a third corner and two fractional positions, where rounding could open
    // a gap at a tile's edge.
    const struct { RtNumber x, y; } places[] = {{0, 0}, {320, 240}, {0, 240}, {319.5, 0.5}, {77.25, 201}};
    for (const auto& place : places) {
        SCOPED_TRACE(std::to_string(place.x) + " " + std::to_string(place.y));
        recorder::ClearCalls();
        CharX = place.x;
        CharY = place.y;
        DrawBackground(1);
        // One flag for each pixel of the 320 by 240 screen, set when a tile covers it.
        std::vector<std::vector<bool>> covered(240, std::vector<bool>(320, false));
        for (const std::string& call : Calls()) {
            // The numbers start at 13, after DrawSpriteAt and its space.
            std::istringstream in(call.substr(13));
            int sprite = 0, x = 0, y = 0;
            in >> sprite >> x >> y;
            // The tile is clipped to the screen, since tiles start at negative positions and the
            // flags must not be indexed outside their range.
            for (int py = std::max(y, 0); py < std::min(y + tileHeight, 240); ++py) {
                for (int px = std::max(x, 0); px < std::min(x + tileWidth, 320); ++px) covered[py][px] = true;
            }
        }
        // The gaps are counted and checked once, so a missing tile gives one failure instead of
        // thousands.
        int holes = 0;
        for (const auto& row : covered) {
            for (bool pixel : row) holes += !pixel;
        }
        EXPECT_EQ(holes, 0);
    }
}

TEST_F(PlayerHelicopter, BodyAndRotorShareTheCentre) {
    int bodyW = 0, bodyH = 0, rotorW = 0, rotorH = 0;
    recorder::SpriteSize(18, bodyW, bodyH);
    recorder::SpriteSize(19, rotorW, rotorH);
    // A size of 0 would make the corner equal to the centre, and the test would no longer show
    // that half the sprite is subtracted.
    ASSERT_GT(bodyW, 0);
    ASSERT_GT(rotorW, 0);
    // The fraction shows that the corner is truncated and not rounded: with an even width, 100.75
    // less half of it still ends in .75.
    CharX = RtNumber(100.75);
    CharY = 50;
    myRotation = 30;
    spin = 0;
    DrawHeli();
    // Builds the expected call, cutting the corner to whole pixels toward zero as the cast does.
    const auto at = [](int sprite, double x, double y, const char* angle) {
        return "DrawSpriteRotated " + std::to_string(sprite) + " " + std::to_string(static_cast<int>(x)) +
               " " + std::to_string(static_cast<int>(y)) + " " + angle;
    };
    // The body takes the heading of 30. The rotor shows 15 although spin was 0, so spin is
    // advanced before it is drawn, and the heading is not added to it.
    const std::vector<std::string> expected = {at(18, 100.75 - bodyW / 2.0, 50 - bodyH / 2.0, "30"),
                                               at(19, 100.75 - rotorW / 2.0, 50 - rotorH / 2.0, "15")};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(PlayerHelicopter, HeadingFoldsByOneTurnAtMost) {
    // One call adds or subtracts 360 at most once: -400 becomes -40, and only another call would
    // make that 320. Exactly 360 is left alone, because the fold applies above 360 and not at it.
    const struct {
        RtNumber before, after;
    } cases[] = {{360, 360}, {365, 5}, {-10, 350}, {-400, -40}, {-40, 320}, {0, 0}, {720.5, 360.5}};
    for (const auto& c : cases) {
        myRotation = c.before;
        DrawHeli();
        EXPECT_EQ(myRotation, c.after) << c.before;
    }
}

TEST_F(PlayerHelicopter, RotorAndCrossTurnAndWrapAbove360) {
    spin = 0;
    std::vector<RtNumber> spins;
    // Each call adds 15, so call 23 gives 345 and call 24 gives 360, which stays. Call 25 reaches
    // 375 and folds to 15.
    for (int frame = 0; frame < 25; ++frame) {
        DrawHeli();
        spins.push_back(spin);
    }
    EXPECT_EQ(spins[22], 345);
    EXPECT_EQ(spins[23], 360);
    EXPECT_EQ(spins[24], 15);
    // Unlike the cross below, the rotor also folds below 0: -20 + 15 is -5, which becomes 355.
    spin = -20;
    DrawHeli();
    EXPECT_EQ(spin, 355);

    // The cross turns by 5 a call: 355 becomes 360 and stays, then 365 folds to 5.
    slowspin = 355;
    DrawTarget(160, 120);
    EXPECT_EQ(slowspin, 360);
    DrawTarget(160, 120);
    EXPECT_EQ(slowspin, 5);
    slowspin = -20;  // no fold below 0
    DrawTarget(160, 120);
    EXPECT_EQ(slowspin, -15);
}

TEST_F(PlayerHelicopter, CrossIsHalfTranslucentAndShowsTheFireInput) {
    int w = 0, h = 0;
    recorder::SpriteSize(9, w, h);
    // An even width makes the integer w / 2 exact, so the expected x positions match the real
    // half.
    ASSERT_EQ(w % 2, 0);
    // Only the value 1 selects sprite 8; 0 and 2 both give sprite 9.
    const struct {
        RtNumber kelmar, dtx, dty;
        std::string drawn;
    } cases[] = {
        {1, 160, 120, "8 " + std::to_string(160 - w / 2) + " " + std::to_string(120 - h / 2)},
        {0, 160, 120, "9 " + std::to_string(160 - w / 2) + " " + std::to_string(120 - h / 2)},
        {2, 160, 120, "9 " + std::to_string(160 - w / 2) + " " + std::to_string(120 - h / 2)},
        // 143.5 is drawn at 143 and -0.5 at 0: truncation toward zero
        {0, RtNumber(w / 2 + 143.5), RtNumber(h / 2 - 0.5), "9 143 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        recorder::ClearCalls();
        // The angle carries over from call to call, so it is set back for each case to be drawn at
        // 5.
        slowspin = 0;
        myKelmar = c.kelmar;
        DrawTarget(c.dtx, c.dty);
        const std::vector<std::string> expected = {"SetBlendMode -0.5", "DrawSpriteRotated " + c.drawn + " 5",
                                                   "SetBlendMode 0"};
        EXPECT_EQ(Calls(), expected);
    }
    EXPECT_EQ(BlendModeLeft(Calls()), "0");
}

TEST_F(PlayerHelicopter, NewGameSetsThePlayersValuesAndKeepsTheLevel) {
    // Each value is first moved away from its new-game value, so a field the reset leaves out
    // shows up. Level, Missle, position, heading, CurBullet and spin are changed as well, to show
    // that they are kept.
    Lives = 0;
    Score = 99999;
    mySheild = 180;
    AwardS = AwardP = AwardE1 = AwardE2 = AwardE3 = AwardI = AwardC = 2;
    ScoreMultiplyer = 4;
    WeaponPower = 5;
    WeaponDelay = 10;
    WeaponSpeed = 7;
    Level = 4;
    Missle = 1;
    CharX = 12;
    myRotation = 90;
    CurBullet = 7;
    spin = 30;
    TableRow(Bullets, 3).life = 5;
    Logging = 1;
    ResetNewGame();
    EXPECT_EQ(Lives, 3);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(mySheild, 0);
    for (RtNumber award : {AwardS, AwardP, AwardE1, AwardE2, AwardE3, AwardI, AwardC}) EXPECT_EQ(award, 0);
    EXPECT_EQ(ScoreMultiplyer, 1);
    EXPECT_EQ(WeaponPower, 1);
    EXPECT_EQ(WeaponDelay, 20);
    EXPECT_EQ(WeaponSpeed, 6);
    EXPECT_EQ(TableRow(Bullets, 3).life, 0);
    EXPECT_EQ(Level, 4);
    EXPECT_EQ(Missle, 1);
    EXPECT_EQ(CharX, 12);
    EXPECT_EQ(myRotation, 90);
    EXPECT_EQ(CurBullet, 7);
    EXPECT_EQ(spin, 30);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Resetting all bullets..."});
}

TEST_F(PlayerHelicopter, NothingOfTheLastGameFliesOnIntoANewOne) {
    // The last game ended with enemies, items and explosions still in play.
    for (int i = 0; i < ObjList.DimensionSize(0); ++i) {
        TableRow(ObjList, i).ID = 3;
        TableRow(ObjList, i).Time = 40;
        TableRow(ObjList, i).X1 = 12;
    }
    for (int i = 0; i < Items.DimensionSize(0); ++i) TableRow(Items, i) = ItemRow{47, 2, 10, 20, 30, 120};
    for (int i = 0; i < Explosion.DimensionSize(0); ++i) TableRow(Explosion, i) = ExplosionRow{50, 60, 9};
    ObjPosition = 17;
    ResetNewGame();
    EXPECT_EQ(ObjPosition, 0);
    // The sizes are asserted before the loops because these use fixed bounds. A smaller table
    // would otherwise be read past its end, and a larger one checked only in part.
    ASSERT_EQ(ObjList.DimensionSize(0), 30);
    ASSERT_EQ(Items.DimensionSize(0), 5);
    ASSERT_EQ(Explosion.DimensionSize(0), 10);
    for (int i = 0; i < 30; ++i) {
        const ObjListRow& row = TableRow(ObjList, i);
        EXPECT_EQ(row.ID, 0);
        EXPECT_EQ(row.Time, 0);
        EXPECT_EQ(row.X1, 0);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TableRow(Items, i).kind, 0);
        EXPECT_EQ(TableRow(Items, i).sprite, 0);
        EXPECT_EQ(TableRow(Items, i).life, 0);
    }
    // For explosions only the frame is checked; the test says nothing about the position left in
    // the row.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TableRow(Explosion, i).frame, 0);
}

}  // namespace
