// The high-score table screen.
#pragma once

#include "runtime/RtTypes.h"

// Draws rows 1 to 20 of HighScores over "Highscore.png" as one frame and
// waits for a press; returns 0.
RtNumber ShowHighscores();
