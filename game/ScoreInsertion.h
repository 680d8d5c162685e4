// A new entry in the high-score table, in memory.
#pragma once

#include "runtime/RtTypes.h"

// Moves rows slot to 19 one place down; the old row 20 is lost.
RtNumber SlideScores(RtNumber slot);
// Row slot becomes UserName_Str, Score and the game's seven award counts,
// each count capped to what the high-score file accepts.
RtNumber StoreScore(RtNumber slot);
