// "Highscores.dat" against Python's struct: the default file, tables that
// read back, damaged and short files, and saves that cannot be made.
#include "game/HighscoreFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/HighscoreOracle.h"
#include "runtime/StringCommands.h"

namespace {

using gametest::EntryLine;
using gametest::GameTest;
using gametest::LogTexts;
using gametest::PythonScoreEntries;
using gametest::ReadFile;
using gametest::TableLines;
using gametest::WriteFile;

// Three name bytes, four score bytes and seven award bytes; the 20 entries make 280 bytes.
constexpr int kEntryBytes = 14;

// A name of three character codes.
RtString Name(int a, int b, int c) { return CharToString(a) + CharToString(b) + CharToString(c); }

// The tests share the global HighScores table, so they clear or refill it before a load to prove
// that the values came from the file or the defaults.
class HighscoreFileTest : public GameTest {
protected:
    // Rows 1 to 20 with names, scores and awards that no default entry has.
    static void FillDistinctTable() {
        for (int i = 1; i <= 20; ++i) {
            HighScoreRow& row = HighScores.At(i);
            // Row 1 gets "Bb1", 6900 points and awards 1 to 7 in the order assigned here. The
            // remainder by 32 keeps awards within 0 to 31, the range the reader accepts, so no row
            // is reset on loading.
            row.name = Name('A' + i, 'a' + i, '0' + i % 10);
            row.score = 7000 - 100 * i;
            row.awardS = i % 32;
            row.awardP = (i + 1) % 32;
            row.awardE1 = (i + 2) % 32;
            row.awardE2 = (i + 3) % 32;
            row.awardE3 = (i + 4) % 32;
            row.awardI = (i + 5) % 32;
            row.awardC = (i + 6) % 32;
        }
    }

    // Leaves the default table in HighScores, so a caller that needs other rows must fill them
    // afterwards.
    static std::vector<std::string> DefaultLines() {
        ResetHighscores();
        return TableLines();
    }

    // Row 0 is left alone, since it is not part of the file and a test checks that it survives a
    // load.
    static void ClearTable() {
        for (int i = 1; i <= 20; ++i) HighScores.At(i) = HighScoreRow();
    }

    // Compares whole lines and reads the log anew at each call; with Logging at 0 there is nothing
    // to find.
    static bool Logged(const std::string& text) {
        for (const std::string& line : LogTexts()) {
            if (line == text) return true;
        }
        return false;
    }
};

TEST_F(HighscoreFileTest, AMissingFileIsRebuiltAsPythonWritesTheDefaultTable) {
    Logging = 1;
    LoadHighscores();
    if (gametest::kPythonOracleRuns) {
        EXPECT_EQ(ReadFile("Highscores.dat"), gametest::PythonDefaultScoreFile());
    }
    EXPECT_FALSE(std::filesystem::exists("Highscores.dat.new"));
    const auto log = LogTexts();
    // Four lines come before the entries, then 20 entries of 12 lines: a heading, three name
    // codes, the score and seven awards.
    ASSERT_EQ(log.size(), 4u + 240u);
    EXPECT_EQ(log[0], "Opening Highscores.dat");
    EXPECT_EQ(log[1], "Highscores.dat not opened - File missing?");
    EXPECT_EQ(log[2], "Resetting all High Scores");
    EXPECT_EQ(log[3], "Saving Highscores.dat");
    // Entry 1: "RZ ", 100000 and awardP 3 before awardS 0, each plus 23.
    const std::vector<std::string> entry1(log.begin() + 4, log.begin() + 16);
    // The logged numbers are the stored ones: "R" is code 82 and gives 105, "Z" is 90 and gives
    // 113, the space is 32 and gives 55.
    EXPECT_EQ(entry1, (std::vector<std::string>{"Saving entry: 1 NULL=1", "R ... 105", "... 113", "... 55",
                                                "... 100023", "... 26", "... 23", "... 26", "... 23",
                                                "... 23", "... 23", "... 23"}));
    // Nineteen entries of 12 lines lie before this one, so its heading is at 232 and its first
    // name code follows; "." is code 46 and is stored as 69.
    EXPECT_EQ(log[4 + 12 * 19], "Saving entry: 20 NULL=1");
    EXPECT_EQ(log[5 + 12 * 19], ". ... 69");

    const auto defaults = TableLines();
    // The rebuilt file now exists, so this second load has to bring the defaults back from its
    // bytes.
    ClearTable();
    LoadHighscores();
    EXPECT_EQ(TableLines(), defaults);
    EXPECT_STREQ(HighScores.At(1).name.buf, "RZ ");
    EXPECT_EQ(HighScores.At(1).awardE1, 3);
    EXPECT_STREQ(HighScores.At(6).name.buf, "...");
}

TEST_F(HighscoreFileTest, ASavedTableReadsBackAndPythonReadsTheSameFields) {
    FillDistinctTable();
    // The lowest and highest character codes, bytes that read back negative,
    // the score range and the highest award the reader accepts.
    HighScores.At(1).name = Name(1, 127, 255);
    // With 23 added, 104 is stored as 127, the highest signed byte, and 105 as 128, which reads
    // back as -128; the reader has to undo the wrap on both sides of that edge.
    HighScores.At(2).name = Name(104, 105, 200);
    HighScores.At(1).score = 2147483520;  // whole in both widths, and below 2^31 - 1 - FileChanger
    HighScores.At(20).score = 0;
    HighScores.At(4).awardC = MaxLevel + 1;
    // Row 0 has no place in the 280 bytes, so neither the save nor the load may touch it.
    HighScores.At(0).name = "row";
    HighScores.At(0).score = 99;
    const auto saved = TableLines();

    SaveHighscores();
    EXPECT_EQ(ReadFile("Highscores.dat").size(), 280u);
    if (gametest::kPythonOracleRuns) {
        EXPECT_EQ(PythonScoreEntries("Highscores.dat"), saved);
    }
    ClearTable();
    LoadHighscores();
    EXPECT_EQ(TableLines(), saved);
    // The length is checked as well as the codes, so a name cut short or padded is noticed.
    EXPECT_EQ(HighScores.At(1).name.length, 3u);
    EXPECT_STREQ(HighScores.At(0).name.buf, "row");
    EXPECT_EQ(HighScores.At(0).score, 99);
}

// Each case stores one altered field in an otherwise good file. The neighbouring values 31 and 32
// for awardC, and 0 and 1 for a name code, pin the limits from both sides.
TEST_F(HighscoreFileTest, EntriesThatFailTheChecksBecomeEmptyAndTheFileIsKept) {
    const struct {
        const char* what;
        int entry;
        int offset;  // in the entry
        int width;
        int value;  // plain, before FileChanger
        bool valid;
    } cases[] = {
        {"awardC one above MaxLevel + 1", 7, 13, 1, 32, false},
        {"awardC at MaxLevel + 1", 7, 13, 1, 31, true},
        {"awardP negative", 1, 7, 1, -1, false},
        {"awardS above", 20, 8, 1, 100, false},
        {"score negative", 3, 3, 4, -5, false},
        {"score 0", 3, 3, 4, 0, true},
        {"first name code 0", 4, 0, 1, 0, false},
        {"last name code 0", 20, 2, 1, 0, false},
        {"name code 256 reads as 0", 5, 1, 1, 256, false},
        {"name code 1", 5, 1, 1, 1, true},
    };
    Logging = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FillDistinctTable();
        SaveHighscores();
        std::string bytes = ReadFile("Highscores.dat");
        // The bytes are written lowest first, as the file holds them. A score of -5 is stored as
        // 18, 0, 0, 0. Name code 256 becomes 279, whose low byte is 23, the same byte as code 0,
        // so that entry must be reset.
        const int stored = c.value + static_cast<int>(FileChanger);
        for (int b = 0; b < c.width; ++b)
            bytes[(c.entry - 1) * kEntryBytes + c.offset + b] = char(stored >> (8 * b));
        WriteFile("Highscores.dat", bytes);
        // The log grows from case to case, so an earlier case's error line for the same entry
        // would still be found.
        std::filesystem::remove("Debug.log");
        ClearTable();

        LoadHighscores();
        const HighScoreRow& row = HighScores.At(c.entry);
        const std::string reset =
            "Error:  Score data was invalid - reset.  Score #" + std::to_string(c.entry);
        EXPECT_EQ(Logged(reset), !c.valid);
        if (!c.valid) {
            EXPECT_STREQ(row.name.buf, "...");
            EXPECT_EQ(EntryLine(row), "46 46 46 0 0 0 0 0 0 0 0");
        }
        // A row that was not altered must keep its own score, 6900 for entry 1 or 6800 for entry
        // 2, which shows that one bad entry does not reset the table.
        const int other = c.entry == 1 ? 2 : 1;
        EXPECT_EQ(HighScores.At(other).score, 7000 - 100 * other);
        // The reset happens in memory; loading must not write the repaired table over the file.
        EXPECT_EQ(ReadFile("Highscores.dat"), bytes);
    }
}

TEST_F(HighscoreFileTest, AShortFileGivesTheDefaultsForTheEntriesItLacks) {
    // Taken first, because DefaultLines overwrites the table that is filled next.
    const auto defaults = DefaultLines();
    FillDistinctTable();
    SaveHighscores();
    const std::string full = ReadFile("Highscores.dat");
    const auto saved = TableLines();
    Logging = 1;
    // No bytes, one byte less than an entry, three entries and part of a fourth, one byte less
    // than the full file, and one byte too many.
    for (int length : {0, 13, 3 * kEntryBytes + 5, 279, 281}) {
        SCOPED_TRACE(length);
        const std::string bytes = length <= 280 ? full.substr(0, length) : full + "x";
        WriteFile("Highscores.dat", bytes);
        std::filesystem::remove("Debug.log");
        ClearTable();

        LoadHighscores();
        // An entry counts when all 14 of its bytes are there: 47 bytes give 3, so entries 4 to 20
        // take the defaults and the log names #4; 279 bytes give 19.
        const int whole = std::min(length / kEntryBytes, 20);
        for (int i = 1; i <= 20; ++i) {
            EXPECT_EQ(EntryLine(HighScores.At(i)), i <= whole ? saved[i - 1] : defaults[i - 1])
                << "entry " << i;
        }
        EXPECT_EQ(Logged("Error:  Highscores.dat is short - " + std::to_string(length) +
                         " bytes.  Default scores from #" + std::to_string(whole + 1)),
                  whole < 20);
        EXPECT_EQ(ReadFile("Highscores.dat"), bytes);
    }
}

TEST_F(HighscoreFileTest, AFileThatCannotBeOpenedIsLeftAloneAndTheDefaultsAreUsed) {
    const auto defaults = DefaultLines();
    // A folder in the file's place: it is there but cannot be opened as a file.
    std::filesystem::create_directories("Highscores.dat/kept");
    // DefaultLines has just left the defaults in the table, so without this the check below would
    // pass even if the load did nothing.
    ClearTable();
    Logging = 1;
    LoadHighscores();
    EXPECT_EQ(TableLines(), defaults);
    EXPECT_TRUE(std::filesystem::is_directory("Highscores.dat/kept"));
    EXPECT_FALSE(std::filesystem::exists("Highscores.dat.new"));
    EXPECT_TRUE(Logged("Highscores.dat cannot be read - default scores used, the file is kept"));
    // Unlike a missing file, one that exists but cannot be read must not be replaced by a default
    // file.
    EXPECT_FALSE(Logged("Saving Highscores.dat"));
}

TEST_F(HighscoreFileTest, ASaveThatCannotBeMadeKeepsTheOldFileAndTheGameGoesOn) {
    // There is no file yet, so this load writes the default one, which the failed save must then
    // leave unchanged.
    LoadHighscores();
    const std::string old = ReadFile("Highscores.dat");
    FillDistinctTable();
    Logging = 1;

    // The new file cannot be created.
    std::filesystem::create_directories("Highscores.dat.new/inside");
    SaveHighscores();
    EXPECT_EQ(ReadFile("Highscores.dat"), old);
    EXPECT_TRUE(Logged("Highscores.dat cannot be written in the game's folder - scores not saved"));
    // The save gives up before its first entry, so no entry lines are logged.
    EXPECT_FALSE(Logged("Saving entry: 1 NULL=0"));
    // Clears the obstacle so that the second part gets as far as replacing the file.
    std::filesystem::remove_all("Highscores.dat.new");

    // The new file cannot take the old one's place.
    std::filesystem::remove("Highscores.dat");
    // A folder with something in it cannot be replaced by a file, so here the new file is written
    // and the last step fails.
    std::filesystem::create_directories("Highscores.dat/kept");
    SaveHighscores();
    EXPECT_TRUE(std::filesystem::is_directory("Highscores.dat/kept"));
    // The new file must not stay behind after a failed replacement.
    EXPECT_FALSE(std::filesystem::exists("Highscores.dat.new"));
    EXPECT_TRUE(Logged("Highscores.dat cannot be replaced - scores not saved"));
}

}  // namespace
