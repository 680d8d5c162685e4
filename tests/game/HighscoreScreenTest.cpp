// The high-score table screen: one frame of twenty rows, then one press.
#include "game/HighscoreScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/HighscoreFile.h"

namespace {

using gametest::GameTest;
using recorder::Calls;
using recorder::HoldKey;

class HighscoreScreenTest : public GameTest {
protected:
    // The calls from the row band of the place to the row's last count.
    static std::vector<std::string> RowCalls(int place) {
        const auto& calls = Calls();
        const std::string band = "FillRectangle 12 " + std::to_string(20 * place + 19) + " 292 16 0";
        auto start = std::find(calls.begin(), calls.end(), band);
        if (start == calls.end()) return {};
        // The band's blend mode, the band, then 5 calls and 3 per award column.
        return std::vector<std::string>(start - 1, std::min(calls.end(), start + 1 + 4 + 21));
    }
};

TEST_F(HighscoreScreenTest, TheTableIsOneFrameOverThePictureAndEndsWithAPress) {
    LinkAssetFolders();
    ResetHighscores();
    HoldKey(45, 200, 260);
    Logging = 1;
    ShowHighscores();
    const auto& calls = Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "LoadSpriteImage Highscore.png 3");
    EXPECT_EQ(calls[1], "DrawSpriteAt 3 0 0");
    EXPECT_EQ(calls[2], "SelectFont 1");
    EXPECT_EQ(calls[3], "PrintText \"Highscores\" 60 5");
    EXPECT_EQ(calls[4], "SelectFont 6");
    EXPECT_TRUE(recorder::FailedLoads().empty());
    EXPECT_EQ(recorder::PresentedFrames(), 1);
    EXPECT_EQ(calls.back(), "PresentFrame");
    EXPECT_EQ(gametest::LogTexts().back(), "Showing high score");

    // Entry 1 of the defaults: awardP and awardE1 bright, the others dimmed.
    const std::vector<std::string> row1 = {
        "SetBlendMode -0.5",   "FillRectangle 12 39 292 16 0",      "SetBlendMode 0",
        "PrintNumber 1 14 38", "PrintText \"RZ \" 34 38",           "PrintNumber 100000 74 38",
        "SetBlendMode 0",      "DrawSpriteStretched 10 165 43 7 7", "PrintNumber 3 174 38",
        "SetBlendMode -0.5",   "DrawSpriteStretched 11 185 43 7 7", "PrintNumber 0 194 38",
        "SetBlendMode 0",      "DrawSpriteStretched 12 205 43 7 7", "PrintNumber 3 214 38",
        "SetBlendMode -0.5",   "DrawSpriteStretched 13 225 43 7 7", "PrintNumber 0 234 38",
        "SetBlendMode -0.5",   "DrawSpriteStretched 14 245 43 7 7", "PrintNumber 0 254 38",
        "SetBlendMode -0.5",   "DrawSpriteStretched 15 265 43 7 7", "PrintNumber 0 274 38",
        "SetBlendMode -0.5",   "DrawSpriteStretched 16 285 43 7 7", "PrintNumber 0 294 38",
    };
    EXPECT_EQ(RowCalls(1), row1);
    // The last row lies below the screen at the same pitch, an empty entry.
    const auto row20 = RowCalls(20);
    ASSERT_EQ(row20.size(), row1.size());
    EXPECT_EQ(row20[3], "PrintNumber 20 14 418");
    EXPECT_EQ(row20[4], "PrintText \"...\" 34 418");
    EXPECT_EQ(row20[25], "DrawSpriteStretched 16 285 423 7 7");
}

TEST_F(HighscoreScreenTest, ACountAboveZeroIsBrightAndTheRowsKeepTheirOrder) {
    ResetHighscores();
    HighScores.At(2).score = 900000;  // unsorted: shown where it is
    HighScores.At(2).awardC = 1;
    HighScores.At(2).awardS = -1;
    HoldKey(45, 200, 260);
    ShowHighscores();
    const auto row2 = RowCalls(2);
    ASSERT_EQ(row2.size(), 27u);
    EXPECT_EQ(row2[5], "PrintNumber 900000 74 58");
    EXPECT_EQ(row2[9], "SetBlendMode -0.5");  // awardS below 0
    EXPECT_EQ(row2[11], "PrintNumber -1 194 58");
    EXPECT_EQ(row2[24], "SetBlendMode 0");  // awardC 1
    EXPECT_EQ(row2[26], "PrintNumber 1 294 58");
}

TEST_F(HighscoreScreenTest, AVolumeKeyEndsTheScreenLikeAnyOtherPress) {
    ResetHighscores();
    Volume = RtNumber(0.5);
    HoldKey(201, 200, 260);
    ShowHighscores();
    EXPECT_GT(Volume, RtNumber(0.5));
    EXPECT_EQ(recorder::CallsStartingWith("PrintText \"Highscores\"").size(), 1u);
}

}  // namespace
