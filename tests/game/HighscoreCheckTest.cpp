// The high-score check at the end of a game: the place a score earns, the
// result screen, and the file after the name entry or without a place.
#include "game/HighscoreCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/ScanCodes.h"
#include "game/HighscoreFile.h"
#include "game/HighscoreOracle.h"

namespace {

using gametest::EntryLine;
using gametest::GameTest;
using gametest::LogTexts;
using gametest::PythonScoreEntries;
using gametest::ReadFile;
using gametest::TableLines;
using recorder::HoldKey;

using namespace gametest::scancodes;

class HighscoreCheckTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Logging = 1;
        for (RtNumber* award : {&AwardP, &AwardS, &AwardE1, &AwardE2, &AwardE3, &AwardI, &AwardC}) *award = 0;
    }

    // Each press made and released in turn, then the game ends.
    static void Run(const std::vector<int>& keys) {
        long at = 200;
        for (int key : keys) {
            HoldKey(key, at, at + 60);
            at += 250;
        }
        CheckHighscore();
    }

    static bool Logged(const std::string& text) {
        const auto log = LogTexts();
        return std::find(log.begin(), log.end(), text) != log.end();
    }

    // Whether the calls hold this run of calls, in order and together.
    static bool Drew(const std::vector<std::string>& run) {
        const auto& calls = recorder::Calls();
        return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
    }
};

TEST_F(HighscoreCheckTest, APlaceIsNamedSlidInSavedAndShown) {
    Score = 30000;
    AwardS = 2;
    AwardE1 = 1;
    AwardC = 45;  // more than the file keeps
    Run({kX, kUp, kUp, kX, kX, kX, kX});

    EXPECT_TRUE(Logged("We are high score #3"));
    EXPECT_TRUE(Logged("--- Preparing Username CAA"));
    EXPECT_EQ(LogTexts().back(), "Showing high score");
    HighScoreRow entry;
    entry.name = "CAA";
    entry.score = 30000;
    entry.awardS = 2;
    entry.awardE1 = 1;
    entry.awardC = MaxLevel + 1;
    ResetHighscores();
    std::vector<std::string> expected = TableLines();
    expected.insert(expected.begin() + 2, EntryLine(entry));
    expected.pop_back();
    if (gametest::kPythonOracleRuns) {
        EXPECT_EQ(PythonScoreEntries("Highscores.dat"), expected);
    }

    // The result screen: its band and titles, the score, and each award row
    // bright or dimmed by its own count; it is copied for the name entry.
    EXPECT_TRUE(Drew({"SetBlendMode -0.5", "FillRectangle 5 10 310 40 0", "SetBlendMode 0", "SelectFont 1",
                      "PrintText \"Highscore Beat!\" 10 10", "SelectFont 2", "PrintText \"Rank 3\" 124 30"}));
    EXPECT_TRUE(Drew({"SelectFont 6", "PrintText \"Score:\" 10 50", "SelectFont 5", "PrintNumber 30000 96 48",
                      "SelectFont 6", "PrintText \"Awards:\" 10 70"}));
    EXPECT_TRUE(
        Drew({"SetBlendMode -0.1", "DrawSpriteStretched 10 100 70 15 15", "PrintNumber 0 120 70",
              "PrintText \"PowerUp Awards\" 120 80", "SetBlendMode 0", "DrawSpriteStretched 11 100 95 15 15",
              "PrintNumber 2 120 95", "PrintText \"Sniper Awards\" 120 105"}));
    EXPECT_TRUE(Drew({"SetBlendMode 0", "DrawSpriteStretched 16 100 205 15 15", "PrintNumber 45 120 205",
                      "PrintText \"Running Awards\" 120 215", "PlaySoundSlot 3 0 1",
                      "GrabScreenToSprite 2 0 0 320 240", "PresentFrame"}));
    // The table screen comes last and shows the new entry.
    EXPECT_TRUE(Drew({"PrintText \"CAA\" 34 78", "PrintNumber 30000 74 78"}));
}

TEST_F(HighscoreCheckTest, TheFirstPlaceWhoseScoreIsNotAboveTheScoreIsTaken) {
    const struct {
        const char* what;
        std::vector<RtNumber> scores;  // entries 1 to n; the rest keep the defaults' order
        RtNumber score;
        int place;
    } cases[] = {
        {"equal to entry 2", {}, 50000, 2},
        {"0 against the defaults", {}, 0, 6},
        {"unsorted table", {10, 500, 5, 700, 1}, 7, 3},
        {"above every entry", {}, 100001, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder::Reset();
        ResetHighscores();
        for (size_t k = 0; k < c.scores.size(); ++k)
            HighScores.At(static_cast<RtInteger>(k + 1)).score = c.scores[k];
        SaveHighscores();
        std::vector<std::string> expected = TableLines();
        Score = c.score;
        Run({kX, kX, kX, kX, kX});

        EXPECT_TRUE(Logged("We are high score #" + std::to_string(c.place)));
        HighScoreRow entry;
        entry.name = "AAA";
        entry.score = c.score;
        expected.insert(expected.begin() + (c.place - 1), EntryLine(entry));
        expected.pop_back();
        LoadHighscores();
        EXPECT_EQ(TableLines(), expected);
    }
}

TEST_F(HighscoreCheckTest, AScoreBelowEveryEntryLeavesTheFileAsItWas) {
    for (int i = 1; i <= 20; ++i) {
        HighScores.At(i).name = "KEP";
        HighScores.At(i).score = 1000 - 10 * i;
    }
    SaveHighscores();
    const std::string before = ReadFile("Highscores.dat");
    Score = 799;
    AwardE2 = 2;
    Run({kX, kX});

    EXPECT_EQ(ReadFile("Highscores.dat"), before);
    EXPECT_TRUE(Logged("We are not on the high score list"));
    EXPECT_FALSE(Logged("Prompting for Name"));
    EXPECT_TRUE(Drew({"SetBlendMode -0.1", "FillRectangle 5 10 310 40 0", "SetBlendMode 0", "SelectFont 2",
                      "PrintText \"Not a highscore...\" 52 10"}));
    EXPECT_TRUE(Drew({"SetBlendMode 0", "DrawSpriteStretched 13 100 139 15 15", "PrintNumber 2 120 139"}));
    EXPECT_EQ(recorder::CallsStartingWith("PrintText \"Highscore Beat!\"").size(), 0u);
    EXPECT_EQ(recorder::PresentedFrames(), 2);  // the result, then the table
    EXPECT_EQ(LogTexts().back(), "Showing high score");
}

}  // namespace
