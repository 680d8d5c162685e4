// The in-level loop: its end test, the order of a frame, steering by pointer
// and keys, the screen edges, the fire rate, the control keys and the frames
// in which the helicopter is out of play or the last life goes.
#include "game/InLevelLoop.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"
#include "game/PlayerHelicopter.h"

namespace {

using gametest::PlayTest;
using recorder::Calls;
using recorder::CallsStartingWith;
using recorder::HoldButton;
using recorder::HoldKey;
using recorder::Now;
using recorder::PresentedFrames;

constexpr long kWholeTest = 100000;  // ticks: a hold that lasts the whole test

class InLevelLoop : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ResetNewGame();
        CharX = 160;
        CharY = 120;
        mTarX = 160;
        mTarY = 120;
        mDist = 0;
        myRotation = 0;
        mySpeed = 4;
        myRotSpeed = 10;
        myKelmar = 0;
        mySheildCounter = 250;
        Missle = 3;
        MaxBullets = 10;
        CurBullet = 0;
        Shots = 0;
        LiveEnemies = 0;
        eCount = 0;  // every frame only moves the script on by one row
        EnableMouse = 0;
        HeliChan = 0;
    }

    // Plays a level with no enemies whose 25 script rows run out after the
    // given number of frames.
    static RtNumber PlayFrames(int frames) {
        ScriptPosition = 23 - frames;
        return PlayLevel();
    }
    static void HoldKeys(std::initializer_list<int> keys) {
        for (int key : keys) HoldKey(key, 0, kWholeTest);
    }
    // An air1 enemy that neither moves nor ages, its image's corner at (left, top).
    static void StandingEnemy(int left, int top) {
        ObjListRow& enemy = TableRow(ObjList, 0);
        enemy.GFX = 20;
        enemy.ID = 2;
        enemy.Score = 1100;
        enemy.X1 = left - 160 + 12;
        enemy.Y1 = top - 120 + 12;
        enemy.Time = 999;
    }
    // The frame numbers (counted from 1) after whose showing a shot was fired.
    static std::vector<int> ShotFrames() {
        std::vector<int> frames;
        int shown = 0;
        for (const std::string& call : Calls()) {
            if (call == "PresentFrame") ++shown;
            if (call.rfind("PlaySoundSlot 4 ", 0) == 0) frames.push_back(shown);
        }
        return frames;
    }
};

TEST_F(InLevelLoop, TheLevelLastsWhileScriptRowsOrLiveEnemiesRemain) {
    struct Case {
        RtNumber scriptPosition;
        RtNumber liveEnemies;  // the enemy table is empty: the first frame counts them to 0
        int frames;
    } cases[] = {{23, 0, 0}, {24, 0, 0}, {22, 0, 1}, {20, 0, 3}, {23, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("script row " + std::to_string(c.scriptPosition));
        recorder::ClearCalls();
        const int shownBefore = PresentedFrames();
        ScriptPosition = c.scriptPosition;
        LiveEnemies = c.liveEnemies;
        EXPECT_EQ(PlayLevel(), 0);
        EXPECT_EQ(PresentedFrames() - shownBefore, c.frames);
        if (c.frames == 0) {
            EXPECT_TRUE(Calls().empty()) << Calls().front();
        }
    }
}

TEST_F(InLevelLoop, AFrameDrawsItsLayersInOrder) {
    mySheild = 1;  // the shield shows, the helicopter is in play
    TableRow(Bullets, 0) = BulletRow{35, 1, 3, 1, 0, 0, 0, 20, 20, 10, 7};
    TableRow(Explosion, 0) = ExplosionRow{200, 200, 5};
    TableRow(Items, 0) = ItemRow{46, 1, 40, 200, 0, 300};
    // An enemy on its first leg with one frame to live: it keeps the level one frame longer.
    ObjListRow& enemy = TableRow(ObjList, 0);
    enemy = ObjListRow{};
    enemy.GFX = 20;
    enemy.ID = 2;
    enemy.X1 = 100;
    enemy.Y1 = -100;
    enemy.X2 = 100;
    enemy.Speed = 2;
    enemy.MovementStage = 1;
    enemy.Time = 1;
    PlayFrames(1);
    EXPECT_EQ(PresentedFrames(), 2);

    const std::map<std::string, std::string> labels = {
        {"DrawSpriteAt 33 ", "background"},
        {"DrawSpriteRotated 18 ", "helicopter"},
        {"DrawSpriteRotated 19 ", "rotor"},
        {"DrawSpriteRotated 9 ", "aim"},
        {"DrawAnimFrameRotatedZoomed 35 ", "shot"},
        {"DrawSpriteAt 45 ", "shield"},
        {"DrawAnimFrame 44 ", "explosion"},
        {"DrawSpriteRotated 20 ", "enemy"},
        {"DrawSpriteRotated 46 ", "item"},
        {"PlaySoundSlot 7 ", "rotor sound"},
        {"PrintText \"000000000\"", "score"},
        {"FillRectangle 247 50 ", "rate bar"},
        {"FillRectangle 247 64 ", "power bar"},
        {"GrabScreenToSprite 2 0 0 320 240", "copy"},
        {"PresentFrame", "show"},
    };
    std::vector<std::string> order;
    for (const std::string& call : Calls()) {
        for (const auto& [prefix, label] : labels) {
            if (call.rfind(prefix, 0) == 0 && (order.empty() || order.back() != label))
                order.push_back(label);
        }
        if (call == "PresentFrame") break;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"background", "helicopter", "rotor", "aim", "shot", "shield",
                                               "explosion", "enemy", "item", "rotor sound", "score",
                                               "rate bar", "power bar", "copy", "show"}));
}

TEST_F(InLevelLoop, TheLeftButtonSteersTowardThePointerWhileHeld) {
    struct Case {
        RtNumber enableMouse;
        RtNumber charX;
        RtNumber heading;
    } cases[] = {{1, 172, 270}, {0, 160, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("EnableMouse " + std::to_string(c.enableMouse));
        SetUp();
        EnableMouse = c.enableMouse;
        const long start = Now();
        PlayFrames(1);  // stands still: nothing held, no distance ahead
        const long frameTicks = Now() - start;
        // Held for three frames to the right of the helicopter, then released for two.
        HoldButton(1, 260, 120, Now(), Now() + 3 * frameTicks);
        PlayFrames(5);
        EXPECT_NEAR(CharX, c.charX, 1e-3);
        EXPECT_NEAR(CharY, 120, 1e-3);
        EXPECT_NEAR(myRotation, c.heading, 1e-3);
        EXPECT_EQ(mDist, 0);
        EXPECT_EQ(Shots, 0);
    }
}

TEST_F(InLevelLoop, TheArrowKeysSteer) {
    struct Case {
        std::initializer_list<int> keys;
        RtNumber distanceBefore;
        RtNumber charY;
        RtNumber heading;
        RtNumber distanceAfter;
    } cases[] = {
        {{200}, 80, 108, 0, 80},       // on ahead, 4 pixels a frame
        {{200}, 0, 112, 0, 80},        // Up acts after the first frame's move
        {{208}, 80, 116, 0, 0},        // Down stops after the first frame's move
        {{200, 208}, 80, 116, 0, 0},   // Down last
        {{205}, 0, 120, 330, 0},       // right: 350, 340, 330
        {{203}, 0, 120, 30, 0},        // left
        {{203, 205}, 0, 120, 360, 0},  // 0 - 10 + 360 + 10, then the same from 360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first key " + std::to_string(*c.keys.begin()) + ", distance " +
                     std::to_string(c.distanceBefore));
        SetUp();
        mDist = c.distanceBefore;
        HoldKeys(c.keys);
        PlayFrames(3);
        EXPECT_NEAR(CharX, 160, 1e-3);
        EXPECT_NEAR(CharY, c.charY, 1e-3);
        EXPECT_NEAR(myRotation, c.heading, 1e-3);
        EXPECT_EQ(mDist, c.distanceAfter);
    }
}

TEST_F(InLevelLoop, TheHelicopterAndItsTargetStopAtTheScreenEdges) {
    struct Case {
        RtNumber x;
        RtNumber y;
        RtNumber heading;
        RtNumber endX;
        RtNumber endY;
        RtNumber targetX;
        RtNumber targetY;
    } cases[] = {
        {2, 120, 90, 0, 120, 0, 120},         // left
        {318, 120, 270, 320, 120, 320, 120},  // right
        {160, 2, 0, 160, 0, 160, 0},          // up
        {160, 238, 180, 160, 240, 160, 240},  // down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading));
        SetUp();
        CharX = c.x;
        CharY = c.y;
        myRotation = c.heading;
        mDist = 80;
        PlayFrames(1);
        EXPECT_NEAR(CharX, c.endX, 1e-3);
        EXPECT_NEAR(CharY, c.endY, 1e-3);
        EXPECT_NEAR(mTarX, c.targetX, 1e-3);
        EXPECT_NEAR(mTarY, c.targetY, 1e-3);
    }
}

TEST_F(InLevelLoop, AHeldFireKeyShootsOncePerWeaponDelay) {
    struct Case {
        int key;
        RtNumber delay;
        int frames;
        std::vector<int> shotFrames;
    } cases[] = {{45, 20, 45, {20, 40}}, {32, 20, 20, {20}}, {57, 10, 25, {10, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        SetUp();
        WeaponDelay = c.delay;
        HoldKeys({c.key});
        PlayFrames(c.frames);
        EXPECT_EQ(ShotFrames(), c.shotFrames);
        EXPECT_EQ(Shots, RtNumber(c.shotFrames.size()));
        EXPECT_EQ(myKelmar, 1);
    }
}

TEST_F(InLevelLoop, PointerAndKeyFireInTheSameFrameShootOnce) {
    EnableMouse = 1;
    HoldButton(1, 300, 20, 0, kWholeTest);
    HoldKeys({45});
    PlayFrames(40);
    EXPECT_EQ(ShotFrames(), (std::vector<int>{20, 40}));
    // Two rows fired, one per shot.
    for (int row : {0, 1}) {
        const BulletRow& shot = TableRow(Bullets, row);
        EXPECT_GT(shot.life, 0);
        EXPECT_EQ(shot.sprite, 35);
    }
    EXPECT_EQ(CurBullet, 2);
}

TEST_F(InLevelLoop, TheFireRateKeysStayWithinTenToTwenty) {
    struct Case {
        int key;
        int frames;
        RtNumber before;
        RtNumber after;
    } cases[] = {{16, 5, 20, 15}, {16, 15, 20, 10}, {17, 3, 20, 20}, {17, 3, 12, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " for " + std::to_string(c.frames) + " frames");
        SetUp();
        WeaponDelay = c.before;
        HoldKeys({c.key});
        PlayFrames(c.frames);
        EXPECT_EQ(WeaponDelay, c.after);
    }
}

TEST_F(InLevelLoop, TheNumberKeysSetTheWeaponLevelTheHighestWinning) {
    struct Case {
        std::initializer_list<int> keys;
        RtNumber power;
    } cases[] = {{{2, 6}, 5}, {{4}, 3}, {{5, 3}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("first key " + std::to_string(*c.keys.begin()));
        SetUp();
        HoldKeys(c.keys);
        PlayFrames(1);
        EXPECT_EQ(WeaponPower, c.power);
    }
}

TEST_F(InLevelLoop, APauseKeyShowsThePauseScreenUntilAPress) {
    struct Case {
        int key;
        RtNumber shield;  // the pause keys act out of play too
    } cases[] = {{15, 0}, {29, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        SetUp();
        long start = Now();
        PlayFrames(1);
        const long frameTicks = Now() - start;
        mySheild = c.shield;
        recorder::ClearCalls();
        start = Now();
        // Held through the first frame's key reads, then a press and release of Space.
        HoldKey(c.key, start, start + frameTicks);
        HoldKey(57, start + 3 * frameTicks, start + 4 * frameTicks);
        PlayFrames(1);
        EXPECT_EQ(CallsStartingWith("DrawSpriteAt 42 0 0").size(), 1u);
        EXPECT_EQ(CallsStartingWith("PresentFrame").size(), 2u);  // the frame, then the pause screen
        EXPECT_GE(Now(), start + 4 * frameTicks);
    }
}

TEST_F(InLevelLoop, OutOfPlayOnlyTheWeaponKeysAndTheEdgesAct) {
    mySheild = 200;
    EnableMouse = 1;
    CharX = -5;
    mDist = 80;
    TableRow(Bullets, 0) = BulletRow{35, 1, 3, 1, 0, 0, 0, 20, 20, 10, 7};
    WeaponDelay = 20;
    HoldButton(1, 300, 20, 0, kWholeTest);
    HoldKeys({45, 200, 205, 4, 16});
    PlayFrames(1);
    EXPECT_EQ(PresentedFrames(), 1);
    // Nothing aims, moves, fires or is drawn of the helicopter, its aim or its shots.
    for (const char* sprite : {"DrawSpriteRotated 18 ", "DrawSpriteRotated 19 ", "DrawSpriteRotated 8 ",
                               "DrawSpriteRotated 9 ", "DrawAnimFrameRotatedZoomed "}) {
        EXPECT_TRUE(CallsStartingWith(sprite).empty()) << sprite;
    }
    const BulletRow& shot = TableRow(Bullets, 0);
    EXPECT_EQ(shot.x, 20);
    EXPECT_EQ(shot.y, 20);
    EXPECT_EQ(shot.life, 10);
    EXPECT_EQ(myRotation, 0);
    EXPECT_EQ(mDist, 80);
    EXPECT_EQ(CharY, 120);
    EXPECT_EQ(Shots, 0);
    EXPECT_EQ(myKelmar, 0);
    // The weapon keys still act, and the edge clamp still runs.
    EXPECT_EQ(WeaponPower, 3);
    EXPECT_EQ(WeaponDelay, 19);
    EXPECT_EQ(CharX, 0);
    EXPECT_EQ(mTarX, 0);
    EXPECT_EQ(mySheild, 199);
}

TEST_F(InLevelLoop, TheFrameThatLosesTheLastLifeIsNeitherCopiedNorShown) {
    // The helicopter flies right into an enemy: its body's right edge (image
    // column 26) meets the enemy's left edge in the second frame.
    Lives = 1;
    myRotation = 270;
    mDist = 80;
    StandingEnemy(172, 110);
    EXPECT_EQ(PlayFrames(10), 0);
    EXPECT_EQ(Lives, 0);
    EXPECT_EQ(PresentedFrames(), 1);
    EXPECT_EQ(CallsStartingWith("GrabScreenToSprite").size(), 1u);
    // The second frame was drawn to its end, then left.
    const std::vector<std::string> after = gametest::CallsFrom("PresentFrame");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().rfind("PrintText \"Power 1\"", 0), 0u) << after.back();
    EXPECT_EQ(std::count(after.begin(), after.end(), "PresentFrame"), 1);
}

}  // namespace
