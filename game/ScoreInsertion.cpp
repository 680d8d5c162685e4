// Making room for a new high score and storing it.
#include "game/ScoreInsertion.h"

#include <algorithm>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"

namespace {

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
    f.Line(2123);
    row.awardP = StoredAward(AwardP);
    f.Line(2124);
    row.awardS = StoredAward(AwardS);
    f.Line(2125);
    row.awardE1 = StoredAward(AwardE1);
    f.Line(2126);
    row.awardE2 = StoredAward(AwardE2);
    f.Line(2127);
    row.awardE3 = StoredAward(AwardE3);
    f.Line(2128);
    row.awardI = StoredAward(AwardI);
    f.Line(2129);
    row.awardC = StoredAward(AwardC);
    f.Line(2131);
    WriteLog(".... name: " + row.name);
    f.Line(2132);
    WriteLog("... score: " + RtString(row.score));
    f.Line(2133);
    WriteLog(".. awardP: " + RtString(row.awardP));
    f.Line(2134);
    WriteLog(".. awardS: " + RtString(row.awardS));
    f.Line(2135);
    WriteLog(". awardE1: " + RtString(row.awardE1));
    f.Line(2136);
    WriteLog(". awardE2: " + RtString(row.awardE2));
    f.Line(2137);
    WriteLog(". awardE3: " + RtString(row.awardE3));
    f.Line(2138);
    WriteLog(".. awardI: " + RtString(row.awardI));
    f.Line(2139);
    WriteLog(".. awardC: " + RtString(row.awardC));
    return 0;
}
