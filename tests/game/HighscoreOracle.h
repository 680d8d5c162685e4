// An independent writer and reader of "Highscores.dat": Python's struct, run
// as a child process, with the game's FileChanger.
#pragma once

#include <string>
#include <vector>

#include "game/GameTables.h"

namespace gametest {

// The oracle runs on the build machine's Python: natively, not inside Wine.
#if defined(_WIN32)
constexpr bool kPythonOracleRuns = false;
#else
constexpr bool kPythonOracleRuns = true;
#endif

// The 280 bytes of the default table.
std::string PythonDefaultScoreFile();
// One line per entry of the file: the three name codes, the score and the
// seven awards in file order, all as plain values.
std::vector<std::string> PythonScoreEntries(const std::string& file);
// A row written the same way.
std::string EntryLine(const HighScoreRow& row);
// Rows 1 to 20 of HighScores, each as EntryLine writes it.
std::vector<std::string> TableLines();

}  // namespace gametest
