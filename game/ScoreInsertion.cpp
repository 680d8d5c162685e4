// Making room for a new high score and storing it.
#include "game/ScoreInsertion.h"

#include <algorithm>
#include <cstdint>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"

namespace {

// The award fields of an entry, the game's counts they take and their log labels.
const struct {
    RtNumber HighScoreRow::*field;
    RtNumber* count;
    const char* label;
} kEntryAwards[] = {
    {&HighScoreRow::awardP, &AwardP, ".. awardP: "},   {&HighScoreRow::awardS, &AwardS, ".. awardS: "},
    {&HighScoreRow::awardE1, &AwardE1, ". awardE1: "}, {&HighScoreRow::awardE2, &AwardE2, ". awardE2: "},
    {&HighScoreRow::awardE3, &AwardE3, ". awardE3: "}, {&HighScoreRow::awardI, &AwardI, ".. awardI: "},
    {&HighScoreRow::awardC, &AwardC, ".. awardC: "},
};

// An award count as the file keeps it: the reader rejects an entry with a
// count above MaxLevel + 1 or below 0, so a longer game keeps the most it can.
RtNumber StoredAward(RtNumber count) { return std::clamp<RtNumber>(count, 0, MaxLevel + 1); }

}  // namespace

RtNumber SlideScores(RtNumber slot) {
    GameFrame f;
    f.Declare("slot", slot);
    RtNumber i = 0;
    f.Declare("i", i);
    f.Line(2110);
    WriteLog("Sliding score data to make room - Moving from " + RtString(slot) + " - 19 to " +
             RtString(slot + 1) + " - 20");
    for (i = 19; i >= slot; i = i - 1) {
        f.Line(2112);
        TableRow(HighScores, i + 1) = TableRow(HighScores, i);
    }
    return 0;
}

RtNumber StoreScore(RtNumber slot) {
    GameFrame f;
    f.Declare("slot", slot);
    f.Line(2120);
    WriteLog("Adding score data...");
    HighScoreRow& row = TableRow(HighScores, slot);
    f.Line(2121);
    row.name = UserName_Str;
    f.Line(2122);
    row.score = Score;
    std::int32_t line = 2123;
    for (const auto& award : kEntryAwards) {
        f.Line(line++);
        row.*award.field = StoredAward(*award.count);
    }
    f.Line(2131);
    WriteLog(".... name: " + row.name);
    f.Line(2132);
    WriteLog("... score: " + RtString(row.score));
    line = 2133;
    for (const auto& award : kEntryAwards) {
        f.Line(line++);
        WriteLog(award.label + RtString(row.*award.field));
    }
    return 0;
}
