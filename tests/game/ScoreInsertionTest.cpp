// Sliding the table down from a place and storing the new entry there.
#include "game/ScoreInsertion.h"

#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/HighscoreFile.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;

class ScoreInsertionTest : public GameTest {
protected:
    // Row i holds the name "Ri" and the score 2100 - 100 i.
    static void FillSortedTable() {
        // Rows 1 to 20 get scores from 2000 down to 100. awardC repeats the row number, so a test
        // can tell where a row came from after a slide.
        for (int i = 1; i <= 20; ++i) {
            HighScores.At(i).name = RtString("R") + RtString(RtInteger(i));
            HighScores.At(i).score = 2100 - 100 * i;
            HighScores.At(i).awardC = i;
        }
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 1; i <= 20; ++i) names.push_back(HighScores.At(i).name.buf);
        return names;
    }
};

TEST_F(ScoreInsertionTest, TheRowsFromTheSlotMoveDownAndTheNewEntryTakesItsPlace) {
    // The first place, one in the middle and the last, where nothing within the twenty rows has to
    // move down.
    for (int slot : {1, 3, 20}) {
        SCOPED_TRACE(slot);
        FillSortedTable();
        UserName_Str = "NEW";
        Score = 2100 - 100 * slot;  // equal to the old entry's score
        // The slide has to come first. Storing first would overwrite the old entry at the slot,
        // and the slide would then carry the new one down as a duplicate.
        SlideScores(slot);
        StoreScore(slot);
        std::vector<std::string> expected;
        for (int i = 1; i < slot; ++i) expected.push_back("R" + std::to_string(i));
        expected.push_back("NEW");
        // R20 is missing from the expected names because the slide pushes it out. For slot 3 they
        // are R1, R2, NEW, R3 and on to R19.
        for (int i = slot; i < 20; ++i) expected.push_back("R" + std::to_string(i));
        EXPECT_EQ(Names(), expected);
        if (slot < 20) {
            // Shows that the other fields move with the name: the row below the slot carries the
            // slot's own number.
            EXPECT_EQ(HighScores.At(slot + 1).awardC, slot);
        }
        // Equal scores are allowed, since the new entry ties with the one it pushed down.
        for (int i = 2; i <= 20; ++i) EXPECT_LE(HighScores.At(i).score, HighScores.At(i - 1).score) << i;
    }
}

TEST_F(ScoreInsertionTest, TheLogShowsTheMoveAndTheStoredEntry) {
    Logging = 1;
    FillSortedTable();
    UserName_Str = "A B";
    Score = 1234;
    AwardP = 0;
    AwardS = 2;
    AwardE1 = 3;
    AwardE2 = 4;
    AwardE3 = 5;
    AwardI = 6;
    AwardC = 7;
    // At the last place only row 20 moves, to 21, so R19 has to be where it was afterwards.
    SlideScores(20);
    StoreScore(20);
    Score = 99;  // later changes do not reach the table
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"Sliding score data to make room - Moving from 20 - 19 to 21 - 20",
                                        "Adding score data...", ".... name: A B", "... score: 1234",
                                        ".. awardP: 0", ".. awardS: 2", ". awardE1: 3", ". awardE2: 4",
                                        ". awardE3: 5", ".. awardI: 6", ".. awardC: 7"}));
    EXPECT_EQ(HighScores.At(20).score, 1234);
    EXPECT_STREQ(HighScores.At(19).name.buf, "R19");
}

TEST_F(ScoreInsertionTest, AwardsOfALongGameAreCappedSoTheEntrySurvivesTheNextLoad) {
    // The table is reset first, so after the slide row 2 holds the entry that stood in row 1.
    ResetHighscores();
    UserName_Str = "LNG";
    Score = 900000;
    AwardP = 0;
    AwardS = 40;
    AwardE1 = 105;  // would wrap to a negative byte
    // This one sits exactly at the cap and has to come through unchanged, while 40, 105 and 233
    // are cut down to it.
    AwardE2 = MaxLevel + 1;
    AwardE3 = 0;
    AwardI = 0;
    AwardC = 233;  // would wrap to a byte that reads as -23
    SlideScores(1);
    StoreScore(1);
    EXPECT_EQ(HighScores.At(1).awardS, MaxLevel + 1);
    EXPECT_EQ(HighScores.At(1).awardE1, MaxLevel + 1);
    EXPECT_EQ(HighScores.At(1).awardC, MaxLevel + 1);
    SaveHighscores();
    // The row is emptied between saving and loading, so the values checked below can only come
    // from the file.
    HighScores.At(1) = HighScoreRow();
    LoadHighscores();
    EXPECT_STREQ(HighScores.At(1).name.buf, "LNG");
    EXPECT_EQ(HighScores.At(1).score, 900000);
    EXPECT_EQ(HighScores.At(1).awardE1, MaxLevel + 1);
    EXPECT_EQ(HighScores.At(1).awardE2, MaxLevel + 1);
    // The entry below is read back as well, which shows that loading went on past the new row.
    EXPECT_STREQ(HighScores.At(2).name.buf, "RZ ");
}

}  // namespace
