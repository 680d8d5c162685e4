// The player's shots: the cycle of rows, each weapon's look, flight, expiry.
#include "game/Bullets.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"
#include "game/Screens.h"

namespace {

using gametest::LogTexts;
using gametest::PlayTest;
using recorder::CallsStartingWith;

// Fires shots with FireBullet, flies them with UpdateBullets, and checks both the rows of Bullets
// and the draw calls that the recorder kept. Setup fixes the globals that firing works from
// (weapon, speed, heading) and puts CurBullet at 0, so a test's first shot lands in row 0 and
// CurBullet - 1 is the row just written. DrawnShots turns recorded calls into numbers and covers
// everything since the last clearing, so tests that need a single frame must call ClearCalls
// first.
class PlayerShots : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        CurBullet = 0;
        Shots = 0;
        WeaponPower = 1;
        WeaponSpeed = 6;
        myRotation = 0;
    }
};

struct Drawn {
    int sprite, cell, x, y;
    double angle, zoom;
};

std::vector<Drawn> DrawnShots() {
    std::vector<Drawn> drawn;
    for (const std::string& call : CallsStartingWith("DrawAnimFrameRotatedZoomed ")) {
        // The 27 characters skipped are the call's name and the space after it, which leaves only
        // the numbers.
        std::istringstream in(call.substr(27));
        // Zeroed first, because extraction stops at the first failure and would leave the later
        // fields unset.
        Drawn d{};
        in >> d.sprite >> d.cell >> d.x >> d.y >> d.angle >> d.zoom;
        drawn.push_back(d);
    }
    return drawn;
}

// The cell size that the loader gave the sprite, from its recorded load.
void LoadedCellSize(int sprite, int& width, int& height) {
    // Both sizes stay 0 if the sprite was never loaded, and a later load of the same sprite
    // overwrites an earlier one.
    width = height = 0;
    // The spaces on both sides keep 35 from matching inside 135 or 350.
    const std::string suffix = " " + std::to_string(sprite) + " ";
    for (const std::string& call : recorder::Calls()) {
        const auto at = call.find(suffix);
        if (call.rfind("LoadAnimSprite ", 0) == 0 && at != std::string::npos) {
            std::istringstream(call.substr(at + suffix.size())) >> width >> height;
        }
    }
}

TEST_F(PlayerShots, ShotsTakeTheRowsInACycle) {
    FireBullet(160, 120, 160, 0);
    EXPECT_EQ(CurBullet, 1);
    EXPECT_GT(TableRow(Bullets, 0).life, 0);
    for (int shot = 2; shot <= 10; ++shot) FireBullet(160, 120, 160, 0);
    // CurBullet is one past the row last used, so it reads 10 once row 9 is filled, and the wrap
    // waits for the next shot.
    EXPECT_EQ(CurBullet, 10);
    EXPECT_EQ(TableRow(Bullets, 9).frames, 3);
    // The eleventh replaces the first, which still flies.
    TableRow(Bullets, 0).angle = 123;
    FireBullet(160, 120, 160, 0);
    EXPECT_EQ(CurBullet, 1);
    // The 123 was only a marker: finding 360, the heading straight up, proves that the row was
    // written again.
    EXPECT_EQ(TableRow(Bullets, 0).angle, 360);
    EXPECT_EQ(Shots, 11);
}

TEST_F(PlayerShots, EachWeaponCentresItsCellOnTheStart) {
    // The offsets are half the cell size that the loader gives each sprite,
    // and the cycle covers the generated sheet's width.
    LoadSprites();
    // Animation cells per weapon, indexed by power - 1.
    const int frames[] = {3, 4, 4, 4, 3};
    for (int power = 1; power <= 5; ++power) {
        SCOPED_TRACE(power);
        WeaponPower = power;
        FireBullet(160, 120, 200, 80);
        const BulletRow& row = TableRow(Bullets, CurBullet - 1);
        int cellWidth = 0, cellHeight = 0, sheetWidth = 0, sheetHeight = 0;
        // Weapons 1 to 5 use the sprites 35 to 39.
        LoadedCellSize(34 + power, cellWidth, cellHeight);
        recorder::SpriteSize(34 + power, sheetWidth, sheetHeight);
        EXPECT_EQ(row.sprite, 34 + power);
        EXPECT_EQ(row.frame, 1);
        EXPECT_EQ(row.frames, frames[power - 1]);
        // The cells lie in one row, so a wrong count would run past the sheet or skip part of it.
        EXPECT_EQ(row.frames * cellWidth, sheetWidth);
        EXPECT_EQ(row.x, 160 - cellWidth / 2);
        EXPECT_EQ(row.y, 120 - cellHeight / 2);
        EXPECT_EQ(row.power, power);
        EXPECT_EQ(row.speed, 6);
    }
    const BulletRow& first = TableRow(Bullets, 0);
    // With a 32 x 12 cell the corner is 160 - 16 = 144 and 120 - 6 = 114.
    EXPECT_EQ(first.x, 144);
    EXPECT_EQ(first.y, 114);
    // A level outside 1 to 5 keeps the row's look and sets the rest.
    for (int shot = 0; shot < 5; ++shot) FireBullet(160, 120, 200, 80);
    // Ten shots have now filled the cycle, so this one wraps to row 0, which still holds weapon
    // 1's sprite and place.
    WeaponPower = 6;
    FireBullet(10, 10, 10, 0);
    const BulletRow& kept = TableRow(Bullets, 0);
    EXPECT_EQ(kept.sprite, 35);
    // The start of (10, 10) is not taken over: the place belongs to the part that only levels 1 to
    // 5 set, while power and angle are always written.
    EXPECT_EQ(kept.x, 144);
    EXPECT_EQ(kept.power, 6);
    EXPECT_EQ(kept.angle, 360);
}

TEST_F(PlayerShots, ShotsFlyTowardTheirTarget) {
    const struct {
        RtNumber ex, ey, rotation;
        double angle;
    } cases[] = {
        {160, 0, 0, 360},        // straight up
        {300, 120, 0, 270},      // right
        {0, 120, 0, 90},         // left
        {160, 240, 0, 180},      // down
        {200, 80, 0, 315},       // up and right
        {160, 120, 42.5, 42.5},  // target on the start: the heading
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // Emptied rows and a cleared record leave one shot to draw in each case, which the size
        // check below relies on.
        ResetBullets();
        recorder::ClearCalls();
        myRotation = c.rotation;
        FireBullet(160, 120, c.ex, c.ey);
        // A copy, not a reference, since the update changes the row and the start is needed for
        // comparison.
        const BulletRow row = TableRow(Bullets, CurBullet - 1);
        EXPECT_NEAR(row.angle, c.angle, 1e-4);
        UpdateBullets();
        const double radians = c.angle * 3.14159265358979323846 / 180;
        const BulletRow& moved = TableRow(Bullets, CurBullet - 1);
        // Angles grow anticlockwise from straight up, hence the minus signs: at 270 the sine is -1
        // and x grows by 6, at 90 it shrinks by 6.
        EXPECT_NEAR(moved.x, row.x - std::sin(radians) * 6, 1e-4);
        EXPECT_NEAR(moved.y, row.y - std::cos(radians) * 6, 1e-4);
        const auto drawn = DrawnShots();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].sprite, 35);
        EXPECT_EQ(drawn[0].cell, 1);
        // The picture is turned 90 degrees further than the flight angle.
        EXPECT_NEAR(drawn[0].angle, c.angle + 90, 1e-3);
        EXPECT_EQ(drawn[0].zoom, 1);
    }
}

TEST_F(PlayerShots, AShotLivesItsFramesThenItsRowIsEmptied) {
    // 160 / 6: drawn in 26 frames over 156 pixels, cells 1, 2, 0, 1, ...
    FireBullet(160, 120, 160, 0);
    int frames = 0;
    // The limit of 100 ends the loop if a shot never runs out, so the test fails instead of
    // hanging.
    while (TableRow(Bullets, 0).life > 0 && frames < 100) {
        UpdateBullets();
        ++frames;
    }
    EXPECT_EQ(frames, 26);
    const auto drawn = DrawnShots();
    ASSERT_EQ(drawn.size(), 26u);
    EXPECT_EQ(drawn[0].cell, 1);
    EXPECT_EQ(drawn[1].cell, 2);
    EXPECT_EQ(drawn[2].cell, 0);
    EXPECT_EQ(drawn[3].cell, 1);
    // The shot is moved before it is drawn, so even the first picture is one step of 6 above the
    // start.
    EXPECT_NEAR(drawn[0].y, 114 - 6, 1);
    EXPECT_NEAR(drawn.back().y, 114 - 156, 1);
    const BulletRow& row = TableRow(Bullets, 0);
    EXPECT_EQ(row.sprite, 0);
    EXPECT_EQ(row.x, 0);
    EXPECT_EQ(row.angle, 0);
    UpdateBullets();
    // One more update adds no draw call, as the row is already empty.
    EXPECT_EQ(DrawnShots().size(), 26u);
}

TEST_F(PlayerShots, ShotsLeftAtNoLifeAreNeitherDrawnNorCleared) {
    FireBullet(160, 120, 160, 0);
    FireBullet(160, 120, 160, 0);
    // Any life above 0 still gives one drawn frame, after which the same call empties the row.
    TableRow(Bullets, 0).life = RtNumber(0.5);
    TableRow(Bullets, 1).life = 0;  // ended by a hit
    UpdateBullets();
    EXPECT_EQ(DrawnShots().size(), 1u);
    EXPECT_EQ(TableRow(Bullets, 0).sprite, 0);
    // UpdateBullets skips a row whose life is already 0, so its other fields stay until
    // ClearDeadBullets or a new shot.
    EXPECT_EQ(TableRow(Bullets, 1).sprite, 35);
    Logging = 1;
    ClearDeadBullets();
    EXPECT_EQ(TableRow(Bullets, 1).sprite, 0);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Clearing dead bullets... Use Sparingly"});
}

TEST_F(PlayerShots, ResettingEmptiesEveryRowAndKeepsTheCycle) {
    for (int shot = 0; shot < 3; ++shot) FireBullet(160, 120, 160, 0);
    Logging = 1;
    ResetBullets();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TableRow(Bullets, i).life, 0);
    // The next shot goes on at row 3, not at row 0.
    EXPECT_EQ(CurBullet, 3);
    FireBullet(160, 120, 160, 0);
    EXPECT_EQ(CurBullet, 4);
    // Only the first text is compared, because the shot fired after the reset logs as well.
    EXPECT_EQ(LogTexts().front(), "Resetting all bullets...");
}

TEST_F(PlayerShots, AShotLogsWhereItGoes) {
    Logging = 1;
    FireBullet(160, 120, 200, 80);
    // The row number logged is the one filled, 0, although CurBullet has moved on to 1 by the end.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Firing from X160 Y120 - to X200 Y80",
                                                    "... Added bullet to reference: 0"}));
}

}  // namespace
