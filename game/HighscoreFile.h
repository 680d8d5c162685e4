// "Highscores.dat" and the twenty-entry table in rows 1 to 20 of HighScores.
#pragma once

#include "game/GameTables.h"
#include "runtime/RtTypes.h"

// The seven award fields in the order the file stores and the table screen
// shows them (awardP before awardS).
extern RtNumber HighScoreRow::*const kHighScoreAwardFields[7];

// Reads the file into rows 1 to 20. Entries that fail the checks become empty
// entries and entries a short file lacks take their default, each with a log
// line; a missing file gives the default table and is written anew, one that
// exists but cannot be opened gives it in memory only.
RtNumber LoadHighscores();
// Writes rows 1 to 20 to a new file and puts it in the old one's place; a save
// that cannot be written or put in place is lost with a log line.
RtNumber SaveHighscores();
// Rows 1 to 20 become the default table, in memory only.
RtNumber ResetHighscores();
