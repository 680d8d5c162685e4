// "Highscores.dat": 20 entries of 14 bytes, no header. An entry holds its three
// name codes, the score (4 bytes, little-endian) and the seven awards, each
// stored as the value plus FileChanger, so the number width never reaches the
// file. The reader measures the file before it reads, so a short file takes
// the defaults for what it lacks instead of reading past its end, and resets
// an entry whose name holds code 0, a negative score or an award out of range;
// the writer writes a new file and then puts it in the old one's place.
#include "game/HighscoreFile.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "runtime/FileChannels.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/NumberConversion.h"
#include "runtime/RuntimeError.h"
#include "runtime/StringCommands.h"

RtNumber HighScoreRow::*const kHighScoreAwardFields[7] = {
    &HighScoreRow::awardP,  &HighScoreRow::awardS, &HighScoreRow::awardE1, &HighScoreRow::awardE2,
    &HighScoreRow::awardE3, &HighScoreRow::awardI, &HighScoreRow::awardC,
};

namespace {

constexpr const char* kScoreFile = "Highscores.dat";
constexpr const char* kScoreNewFile = "Highscores.dat.new";
constexpr RtInteger kScoreChannel = 2;
constexpr RtInteger kEntryCount = 20;
constexpr RtInteger kEntryBytes = 14;

// The entries of the default table that differ from the empty entry.
const struct {
    const char* name;
    RtNumber score;
    RtNumber awardP;
    RtNumber awardE1;
} kDefaultEntries[] = {
    {"RZ ", 100000, 3, 3}, {"RZ ", 50000, 0, 0}, {"RZ ", 25000, 0, 0},
    {"RZ ", 15000, 0, 0},  {"RZ ", 5000, 0, 0},
};

void SetEmptyEntry(HighScoreRow& row) {
    row = HighScoreRow();
    row.name = "...";
}

// Entry i (1 to 20) of the default table.
void SetDefaultEntry(HighScoreRow& row, RtNumber i) {
    SetEmptyEntry(row);
    const RtInteger k = TruncateToInteger(i) - 1;
    if (k >= static_cast<RtInteger>(sizeof kDefaultEntries / sizeof kDefaultEntries[0])) return;
    row.name = kDefaultEntries[k].name;
    row.score = kDefaultEntries[k].score;
    row.awardP = kDefaultEntries[k].awardP;
    row.awardE1 = kDefaultEntries[k].awardE1;
}

// The integer a value is stored as, and back. The sums are taken in double so
// that every 32-bit value comes back whole in both number widths.
RtInteger StoredValue(double value) { return TruncateToInteger(value + FileChanger); }
double PlainValue(RtInteger stored) { return static_cast<double>(stored) - FileChanger; }

RtInteger ReadStoredByte() {
    RtInteger stored = 0;
    ReadChannelInt8(kScoreChannel, stored);
    return stored;
}

// The channel's file length; the position is back at the start.
RtInteger ScoreFileLength() {
    SeekChannel(kScoreChannel, 0, -1);
    const RtInteger length = GetChannelPosition(kScoreChannel);
    SeekChannel(kScoreChannel, 0, 0);
    return length;
}

// Whether the folder holds a file or folder of exactly this name, readable or not.
bool FolderHasEntry(const char* name) {
    RtArray<RtString> list;
    GetFileList(name, list);
    for (RtInteger k = 0; k < list.DimensionSize(0); ++k) {
        if (CompareText(list.At(k), name) == 0) return true;
    }
    return false;
}

// A fault of the file goes to the engine log too, which is kept with the game log off.
void ReportScoreFileFault(const RtString& text) {
    WriteLog(text);
    AppendErrorLog(text.buf);
}

}  // namespace

RtNumber ResetHighscores() {
    GameFrame f;
    RtNumber i = 0;
    f.Declare("i", i);
    f.Line(2090);
    WriteLog("Resetting all High Scores");
    for (i = 1; i <= kEntryCount; i = i + 1) {
        f.Line(2092);
        SetDefaultEntry(TableRow(HighScores, i), i);
    }
    return 0;
}

RtNumber SaveHighscores() {
    GameFrame f;
    // A whole 32-bit value, which a float game number cannot hold; the
    // debugger lists game numbers and texts only.
    RtInteger ReadMe = 0;
    RtNumber i = 0;
    f.Declare("i", i);
    f.Line(2050);
    WriteLog("Saving Highscores.dat");
    f.Line(2051);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(2052);
    CloseFileChannel(kScoreChannel);
    f.Line(2053);
    Null = OpenFileChannel(kScoreChannel, kScoreNewFile, 0);
    if (Null != 1) {
        ReportScoreFileFault("Highscores.dat cannot be written in the game's folder - scores not saved");
        return 0;
    }
    for (i = 1; i <= kEntryCount; i = i + 1) {
        const HighScoreRow& row = TableRow(HighScores, i);
        f.Line(2055);
        WriteLog("Saving entry: " + RtString(i) + " NULL=" + Null);
        for (RtInteger p = 0; p < 3; ++p) {
            f.Line(2056 + 2 * p);
            const RtString character = GetSubstring(row.name, p, 1);
            ReadMe = StoredValue(GetCharCode(character));
            WriteLog((p == 0 ? character + " ... " : RtString("... ")) + ReadMe);
            f.Line(2057 + 2 * p);
            WriteChannelInt8(kScoreChannel, ReadMe);
        }
        f.Line(2062);
        ReadMe = StoredValue(row.score);
        WriteLog("... " + RtString(ReadMe));
        f.Line(2063);
        WriteChannelInt32(kScoreChannel, ReadMe);
        for (RtInteger k = 0; k < 7; ++k) {
            f.Line(2064 + 2 * k);
            ReadMe = StoredValue(row.*kHighScoreAwardFields[k]);
            WriteLog("... " + RtString(ReadMe));
            f.Line(2065 + 2 * k);
            WriteChannelInt8(kScoreChannel, ReadMe);
        }
    }
    f.Line(2080);
    CloseFileChannel(kScoreChannel);
    if (ReplaceDiskFile(kScoreNewFile, kScoreFile) != 1) {
        ReportScoreFileFault("Highscores.dat cannot be replaced - scores not saved");
        DeleteDiskFile(kScoreNewFile);
    }
    return 0;
}

RtNumber LoadHighscores() {
    GameFrame f;
    RtNumber openThis = 0, ResetScore = 0, i = 0;
    // See SaveHighscores.
    RtInteger ReadMe = 0;
    f.Declare("openThis", openThis);
    f.Declare("ResetScore", ResetScore);
    f.Declare("i", i);
    f.Line(2000);
    WriteLog("Opening Highscores.dat");
    f.Line(2001);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(2002);
    CloseFileChannel(kScoreChannel);
    f.Line(2003);
    openThis = OpenFileChannel(kScoreChannel, kScoreFile, 1);
    f.Line(2004);
    if (openThis != 1) {
        f.Line(2040);
        WriteLog("Highscores.dat not opened - File missing?");
        f.Line(2041);
        CloseFileChannel(kScoreChannel);
        f.Line(2042);
        ResetHighscores();
        // A file that is there but cannot be read is kept as it is.
        if (FolderHasEntry(kScoreFile)) {
            ReportScoreFileFault("Highscores.dat cannot be read - default scores used, the file is kept");
            return 0;
        }
        f.Line(2043);
        SaveHighscores();
        return 0;
    }
    const RtInteger length = ScoreFileLength();
    const RtInteger wholeEntries = length / kEntryBytes < kEntryCount ? length / kEntryBytes : kEntryCount;
    if (wholeEntries < kEntryCount) {
        ReportScoreFileFault("Error:  Highscores.dat is short - " + RtString(length) +
                             " bytes.  Default scores from #" + RtString(wholeEntries + 1));
    }
    for (i = 1; i <= kEntryCount; i = i + 1) {
        HighScoreRow& row = TableRow(HighScores, i);
        if (i > wholeEntries) {
            SetDefaultEntry(row, i);
            continue;
        }
        f.Line(2006);
        ResetScore = 0;
        f.Line(2007);
        row.name.Clear();
        for (RtInteger p = 0; p < 3; ++p) {
            ReadMe = ReadStoredByte();
            const RtInteger code = TruncateToInteger(PlainValue(ReadMe)) & 0xFF;
            row.name += CharToString(code);
            // Code 0 would end the name inside its three characters.
            if (code == 0) ResetScore = 1;
        }
        f.Line(2013);
        ReadChannelInt32(kScoreChannel, ReadMe);
        row.score = static_cast<RtNumber>(PlainValue(ReadMe));
        if (row.score < 0) ResetScore = 1;
        for (RtInteger k = 0; k < 7; ++k) {
            f.Line(2015 + 2 * k);
            ReadMe = ReadStoredByte();
            RtNumber& award = row.*kHighScoreAwardFields[k];
            award = static_cast<RtNumber>(PlainValue(ReadMe));
            f.Line(2016 + 2 * k);
            if (award > MaxLevel + 1 || award < 0) ResetScore = 1;
        }
        f.Line(2030);
        if (ResetScore == 1) {
            f.Line(2031);
            ResetScore = 0;
            f.Line(2032);
            ReportScoreFileFault("Error:  Score data was invalid - reset.  Score #" + RtString(i));
            f.Line(2033);
            SetEmptyEntry(row);
        }
    }
    f.Line(2036);
    CloseFileChannel(kScoreChannel);
    return 0;
}
