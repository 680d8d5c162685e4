// The awards screen: the level's bonuses, the award counts, the rows drawn,
// the wait and the next level. Every call sleeps a second, so cases are few.
#include "game/AwardsScreen.h"

#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"

namespace {

using gametest::BlendModeLeft;
using gametest::PlayTest;
using recorder::Calls;
using recorder::CallsStartingWith;

class AwardsScreen : public PlayTest {
protected:
    // The counters are globals that the screen adds to, so each test starts them from zero; Score
    // and Level get values whose change can be told from a reset.
    void SetUp() override {
        PlayTest::SetUp();
        Score = 1000;
        Level = 2;
        Shots = Kills = TotalEnemies = Deaths = 0;
        AwardP = AwardS = AwardE1 = AwardE2 = AwardE3 = AwardI = AwardC = 0;
    }
    // The screen, left with Space after its one presented frame.
    static void ShowAndPress() {
        // The press has to be scheduled before the call, which returns only once the key has been
        // used. Its times count from Now(), so repeated calls each get a press of their own. The
        // leading :: reaches the function, because inside this fixture the plain name means the
        // class.
        recorder::HoldKey(57, recorder::Now() + 50, recorder::Now() + 90);
        ::AwardsScreen();
    }
};

// No shots and no kills still earn Sniper, as 0 kills are half of 0 shots, and no deaths earn
// Invulnerable. Running is earned too and takes points: 10000 + 5000 - 5000 = 10000, so Score goes
// from 1000 to 11000.
TEST_F(AwardsScreen, ALevelWithoutEnemiesOrShots) {
    ShowAndPress();
    // The whole log is compared, so order counts as well as content. The bonus texts at x 140 come
    // before the rows they stand beside. Each row sets its own blend mode, 0 for a count above
    // zero and -0.5 for a count of zero. The finished picture is grabbed into sprite 2 before the
    // frame is presented, and that sprite is what gets drawn afterwards.
    const std::vector<std::string> expected = {
        "SetMusicVolume 0.2",
        "DrawSpriteAt 2 0 0",
        "SetBlendMode -0.7",
        "PlaySoundSlot 3 0 1",
        "FillRectangle 0 0 320 240 0",
        "SetBlendMode 0",
        "DrawSpriteAt 43 100 0",
        "SelectFont 9",
        "PrintText \"+10000\" 140 99",
        "PrintText \"+5000\" 140 187",
        "PrintText \"-5000\" 140 209",
        "SelectFont 6",
        "PrintText \"Score:\" 10 50",
        "SelectFont 5",
        "PrintNumber 11000 96 48",
        "SelectFont 8",
        "PrintText \"+10000\" 120 61",
        "SelectFont 6",
        "PrintText \"Awards:\" 10 70",
        "SetBlendMode -0.5",
        "DrawSpriteStretched 10 100 70 15 15",
        "PrintNumber 0 120 70",
        "PrintText \"PowerUp Awards\" 120 80",
        "SetBlendMode 0",
        "DrawSpriteStretched 11 100 95 15 15",
        "PrintNumber 1 120 95",
        "PrintText \"Sniper Awards\" 120 105",
        "SetBlendMode -0.5",
        "DrawSpriteStretched 12 100 117 15 15",
        "PrintNumber 0 120 117",
        "PrintText \"Gold Awards\" 120 127",
        "SetBlendMode -0.5",
        "DrawSpriteStretched 13 100 139 15 15",
        "PrintNumber 0 120 139",
        "PrintText \"Silver Awards\" 120 149",
        "SetBlendMode -0.5",
        "DrawSpriteStretched 14 100 161 15 15",
        "PrintNumber 0 120 161",
        "PrintText \"Bronze Awards\" 120 171",
        "SetBlendMode 0",
        "DrawSpriteStretched 15 100 183 15 15",
        "PrintNumber 1 120 183",
        "PrintText \"Invulnerable Awards\" 120 193",
        "SetBlendMode 0",
        "DrawSpriteStretched 16 100 205 15 15",
        "PrintNumber 1 120 205",
        "PrintText \"Running Awards\" 120 215",
        "PlaySoundSlot 3 0 1",
        "GrabScreenToSprite 2 0 0 320 240",
        "PresentFrame",
        "DrawSpriteAt 2 0 0",
        "SetMusicVolume 0.4",
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(Score, 11000);
    EXPECT_EQ(Level, 3);
    EXPECT_EQ(BlendModeLeft(Calls()), "0");
    // The screen stayed for the press and its release.
    EXPECT_GE(recorder::Now(), 90);
}

TEST_F(AwardsScreen, EachAwardOnItsOwnCondition) {
    // The bonuses add up by award: Sniper 10000, Invulnerable 5000, Gold 10000, Silver and Bronze
    // 6000 together. The fifth case has them all: 10000 + 5000 + 10000 + 6000 = 31000. Sniper
    // compares kills with shots, the three medals compare kills with enemies, so 17 kills from 40
    // shots miss Sniper yet reach 85 % of 20 enemies.
    const struct {
        RtNumber shots, kills, total, deaths;
        RtNumber bonus;
        int s, e1, e2, e3, i, c;
    } cases[] = {
        {10, 5, 20, 0, 15000, 1, 0, 0, 0, 1, 0},   // half the shots hit: Sniper
        {10, 4, 20, 0, 5000, 0, 0, 0, 0, 1, 0},    // one kill fewer: no Sniper
        {40, 17, 20, 0, 11000, 0, 0, 1, 1, 1, 0},  // 85 %: Silver and Bronze, not Gold
        {40, 10, 20, 0, 5000, 0, 0, 0, 0, 1, 0},   // 50 %: none of the three
        {20, 20, 20, 0, 31000, 1, 1, 1, 1, 1, 0},  // every enemy: all three at once
        {40, 3, 0, 0, 5000, 0, 0, 0, 0, 1, 0},     // kills but no enemies counted: no share
        {40, 0, 20, 1, 0, 0, 0, 0, 0, 0, 0},       // a death: no Invulnerable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kills) + " of " + std::to_string(c.total));
        // Without clearing, the index into the "+" texts below would count those of earlier cases.
        recorder::ClearCalls();
        Score = 1000;
        Shots = c.shots;
        Kills = c.kills;
        TotalEnemies = c.total;
        Deaths = c.deaths;
        AwardP = AwardS = AwardE1 = AwardE2 = AwardE3 = AwardI = AwardC = 0;
        ShowAndPress();
        EXPECT_EQ(Score, 1000 + c.bonus);
        EXPECT_EQ(AwardS, c.s);
        EXPECT_EQ(AwardE1, c.e1);
        EXPECT_EQ(AwardE2, c.e2);
        EXPECT_EQ(AwardE3, c.e3);
        EXPECT_EQ(AwardI, c.i);
        EXPECT_EQ(AwardC, c.c);
        EXPECT_EQ(AwardP, 0);
        // Each award that adds points prints one "+" text before the total, so their number is the
        // total's index. In the first case Sniper and Invulnerable take 0 and 1, and "+15000" is
        // at 2. With no award the total comes first, as "+0".
        EXPECT_EQ(CallsStartingWith("PrintText \"+")[c.s + c.e1 + c.e2 + c.e3 + c.i],
                  "PrintText \"+" + std::string(RtString(c.bonus).buf) + "\" 120 61");
        // A share of zero enemies would divide by zero and show up as "inf" or "nan" in a printed
        // text.
        for (const std::string& call : Calls()) {
            EXPECT_EQ(call.find("nan"), std::string::npos) << call;
            EXPECT_EQ(call.find("inf"), std::string::npos) << call;
        }
    }
}

TEST_F(AwardsScreen, CountsFromEarlierLevelsShowOpaque) {
    // Running was earned before: opaque although not earned now.
    AwardC = 2;
    Shots = 10;
    Kills = 0;
    TotalEnemies = 10;
    ShowAndPress();
    // Entry 0 is the heading and each of the seven rows takes four calls: blend mode, sprite,
    // count, label. Running is the last row, so it starts at 1 + 6 x 4 = 25, its count is at 27
    // and the list needs 29 entries.
    const auto rows = gametest::CallsFrom("PrintText \"Awards:\"");
    ASSERT_GE(rows.size(), 29u);
    EXPECT_EQ(rows[25], "SetBlendMode 0");
    EXPECT_EQ(rows[27], "PrintNumber 2 120 205");
    EXPECT_EQ(AwardC, 2);
}

}  // namespace
