// The dumps of the level script and the enemy table in the game log.
#include "game/TableDumps.h"

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/GameTestSupport.h"
#include "support/EndReport.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;

// Fills rows of the level script and the enemy table, dumps them to the game log and compares the
// log's texts line by line. Script rows are set by FillRow, and ScriptRowBody gives the 19 lines
// expected for the same values, so the two must be changed together. Every dumped row takes 22
// lines, which lets the tests find a row by multiplying its index by 22. Dumps write only while
// Logging is set, so tests that expect lines set it first.
class TableDumps : public GameTest {};

// 2.1 as the Windows program's number-to-text rule writes the number of each
// width: a float's 2.1 is 2.0999999046...
#if QVX_NUMBER_IS_FLOAT
const std::string kTwoPointOne = "2.099999905";
#else
const std::string kTwoPointOne = "2.1";
#endif

std::vector<std::string> ScriptRowBody(const std::string& obj, const std::string& timer,
                                       const std::string& endY) {
    // Fields that FillRow leaves alone, such as Group, X1 and Move2, are expected as 0 here. The
    // caller must therefore fill a row that still holds zeros.
    return {"Obj   " + obj, "Group 0",      "Timer " + timer, "#Mov  2", "------------",
            "StarX 640",    "StarY -17",    "------------",   "Move1 1", "X1    0",
            "Y1    99",     "------------", "Move2 0",        "X2    0", "Y2    0",
            "------------", "EndX  -640",   "EndY  " + endY,  "Healt 1"};
}

void FillRow(LevelScriptRow& row, RtNumber obj, RtNumber timer, RtNumber endY) {
    row.Obj = obj;
    row.Timer = timer;
    row.Mov = 2;
    row.StarX = 640;
    row.StarY = -17;
    row.Move1 = 1;
    row.Y1 = 99;
    row.EndX = -640;
    row.EndY = endY;
    row.Health = 1;
}

TEST_F(TableDumps, AScriptOf38RowsGives836LinesEachWithItsTime) {
    Logging = 1;
    // Fresh rows 0 to 37; filling just the first and the last shows that the dump covers both
    // ends.
    LevelScript.Redim(38, 0, 0, 0);
    FillRow(LevelScript.At(0), 3, 700, RtNumber(2.1));
    FillRow(LevelScript.At(37), 1, 147, -5);
    LogLevelScript();
    const std::vector<std::string> log = LogTexts();
    // Each row gives 3 head lines and 19 body lines, so 38 x 22 = 836. The assertion stops the
    // test before the fixed offsets below could run past the log.
    ASSERT_EQ(log.size(), 836u);
    // The marker stands in the text of a line that was logged without a time, so finding it in
    // none shows that each has one.
    for (const std::string& line : log) ASSERT_EQ(line.find("<no time>"), std::string::npos) << line;
    std::vector<std::string> first = {"------------", "LevelScript  0", "------------"};
    for (const std::string& line : ScriptRowBody("3", "700", kTwoPointOne)) first.push_back(line);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 22), first);
    std::vector<std::string> last = {"------------", "LevelScript  37", "------------"};
    for (const std::string& line : ScriptRowBody("1", "147", "-5")) last.push_back(line);
    EXPECT_EQ(std::vector<std::string>(log.end() - 22, log.end()), last);
    // An untouched row: every label followed by 0.
    EXPECT_EQ(log[22 + 3], "Obj   0");
    // Row 1 covers log entries 22 to 43: its body starts after the three head lines at 25, and its
    // last line is 43.
    EXPECT_EQ(log[22 + 21], "Healt 0");
}

TEST_F(TableDumps, OneScriptRowHasItsOwnHead) {
    Logging = 1;
    FillRow(LevelScript.At(5), 14, 299, 3);
    // The single-row dump has a different frame around its title but shares the 19 body lines with
    // the full dump.
    LogScriptRow(5);
    const std::vector<std::string> log = LogTexts();
    std::vector<std::string> expected = {"---------------", "| LevelScript | 5", "---------------"};
    for (const std::string& line : ScriptRowBody("14", "299", "3")) expected.push_back(line);
    EXPECT_EQ(log, expected);
}

TEST_F(TableDumps, TheEnemyTableDumpsEveryRowWithoutItsStage) {
    Logging = 1;
    ObjListRow& row = ObjList.At(1);
    // The row takes 21 values but only 20 are printed: one of the two neighbouring 1s after the
    // speed is the stage, which gets no line.
    row = {21, 3, 1100, 270, RtNumber(2.1), 1, 1, 0, -640, 5, 0, 640, 5, 0, 640, 5, 0, 640, 5, 700, 1};
    LogObjList();
    const std::vector<std::string> log = LogTexts();
    // Two head lines and 20 fields make 22 lines for each of the 30 rows.
    ASSERT_EQ(log.size(), 30u * 22);
    const std::vector<std::string> expected = {"Obj List:  1",
                                               "------------",
                                               "GFX   21",
                                               "ID    3",
                                               "Score 1100",
                                               "Angle 270",
                                               "Speed " + kTwoPointOne,
                                               "Movem 1",
                                               "M1  0",
                                               "X1  -640",
                                               "Y1  5",
                                               "M2  0",
                                               "X2  640",
                                               "Y2  5",
                                               "M3  0",
                                               "X3  640",
                                               "Y3  5",
                                               "M4  0",
                                               "X4  640",
                                               "Y4  5",
                                               "Time   700",
                                               "Health 1"};
    EXPECT_EQ(std::vector<std::string>(log.begin() + 22, log.begin() + 44), expected);
    EXPECT_EQ(log[0], "Obj List:  0");
    // The last row has index 29, so its head is at 29 x 22 = 638.
    EXPECT_EQ(log[29 * 22], "Obj List:  29");
}

TEST_F(TableDumps, WithLoggingOffNothingIsWritten) {
    LogLevelScript();
    LogScriptRow(3);
    LogObjList();
    // The log file is created by the first line written, so its absence proves that none of the
    // three dumps wrote anything.
    EXPECT_FALSE(std::filesystem::exists("Debug.log"));
}

TEST_F(TableDumps, AnEmptyScriptWritesNothing) {
    Logging = 1;
    LevelScript.Redim(0, 0, 0, 0);
    LogLevelScript();
    EXPECT_FALSE(std::filesystem::exists("Debug.log"));
}

using TableDumpsDeathTest = TableDumps;

TEST_F(TableDumpsDeathTest, ARowBeyondTheScriptEndsAfterTheHead) {
    Logging = 1;
    // The head is written before the row is looked up, so error 9 for the bad index leaves exactly
    // those three lines in the log. GoogleTest runs suites whose names end in DeathTest before the
    // others.
    EXPECT_ENDS_WITH_ERROR(LogScriptRow(25), 9);
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"---------------", "| LevelScript | 25", "---------------"}));
}

}  // namespace
