// The table dumps of the game log.
#include "game/TableDumps.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTables.h"

namespace {

// Used in two ways: written directly as a head line, and placed in a field list as a label without
// a value.
const char* const kSeparator = "------------";

// A log line: the label alone, or the label and the field's value.
struct LogField {
    const char* label;
    // Null marks a line that has only a label. Otherwise it points into the table row, so the
    // number is fetched when the line is written.
    const RtNumber* value;
};

// N is deduced from the array, so the reported line numbers always run from firstLine to firstLine
// + N - 1, one per entry.
template <int N>
void LogFields(GameFrame& f, std::int32_t firstLine, const LogField (&lines)[N]) {
    for (int n = 0; n < N; ++n) {
        f.Line(firstLine + n);
        // Both branches must yield the same type, so the bare label is converted to RtString too.
        WriteLog(lines[n].value == nullptr ? RtString(lines[n].label)
                                           : lines[n].label + RtString(*lines[n].value));
    }
}

// The 19 lines of a script row after its head.
void LogScriptRowBody(GameFrame& f, std::int32_t firstLine, RtNumber g) {
    // The list below holds addresses of this row's fields, so the row has to stay in place until
    // LogFields returns.
    const LevelScriptRow& row = TableRow(LevelScript, g);
    const LogField lines[19] = {
        {"Obj   ", &row.Obj},   {"Group ", &row.Group}, {"Timer ", &row.Timer},  {"#Mov  ", &row.Mov},
        {kSeparator, nullptr},  {"StarX ", &row.StarX}, {"StarY ", &row.StarY},  {kSeparator, nullptr},
        {"Move1 ", &row.Move1}, {"X1    ", &row.X1},    {"Y1    ", &row.Y1},     {kSeparator, nullptr},
        {"Move2 ", &row.Move2}, {"X2    ", &row.X2},    {"Y2    ", &row.Y2},     {kSeparator, nullptr},
        {"EndX  ", &row.EndX},  {"EndY  ", &row.EndY},  {"Healt ", &row.Health},
    };
    LogFields(f, firstLine, lines);
}

}  // namespace

RtNumber LogLevelScript() {
    GameFrame f;
    RtNumber g = 0;
    f.Declare("g", g);
    f.Line(2601);
    // The last index is size - 1, so a table with no rows writes nothing: 0 <= -1 fails at once.
    for (g = 0; g <= LevelScript.DimensionSize(0) - 1; g = g + 1) {
        f.Line(2602);
        WriteLog(kSeparator);
        f.Line(2603);
        WriteLog("LevelScript  " + RtString(g));
        f.Line(2604);
        WriteLog(kSeparator);
        // Three head lines (2602 to 2604) and 19 body lines (2605 to 2623) make the 22 per row.
        LogScriptRowBody(f, 2605, g);
    }
    return 0;
}

RtNumber LogScriptRow(RtNumber g) {
    GameFrame f;
    f.Declare("g", g);
    f.Line(2631);
    WriteLog("---------------");
    f.Line(2632);
    WriteLog("| LevelScript | " + RtString(g));
    f.Line(2633);
    WriteLog("---------------");
    // The body takes 2634 to 2652, following the three head lines.
    LogScriptRowBody(f, 2634, g);
    return 0;
}

RtNumber LogObjList() {
    GameFrame f;
    RtNumber g = 0;
    f.Declare("g", g);
    f.Line(2661);
    for (g = 0; g <= ObjList.DimensionSize(0) - 1; g = g + 1) {
        f.Line(2662);
        WriteLog("Obj List:  " + RtString(g));
        f.Line(2663);
        WriteLog(kSeparator);
        const ObjListRow& row = TableRow(ObjList, g);
        const LogField lines[20] = {
            {"GFX   ", &row.GFX},   {"ID    ", &row.ID},    {"Score ", &row.Score}, {"Angle ", &row.Angle},
            {"Speed ", &row.Speed}, {"Movem ", &row.Movem}, {"M1  ", &row.M1},      {"X1  ", &row.X1},
            {"Y1  ", &row.Y1},      {"M2  ", &row.M2},      {"X2  ", &row.X2},      {"Y2  ", &row.Y2},
            {"M3  ", &row.M3},      {"X3  ", &row.X3},      {"Y3  ", &row.Y3},      {"M4  ", &row.M4},
            {"X4  ", &row.X4},      {"Y4  ", &row.Y4},      {"Time   ", &row.Time}, {"Health ", &row.Health},
        };
        // Twenty fields take 2664 to 2683; with the two head lines that gives 22 per row.
        LogFields(f, 2664, lines);
    }
    return 0;
}
