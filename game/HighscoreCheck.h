// The high-score check at the end of a game.
#pragma once

#include "runtime/RtTypes.h"

// Finds the place that Score earns in the table as stored, shows the result
// screen and, for a place, asks for the name, stores and saves the entry;
// then shows the table. Returns 0.
RtNumber CheckHighscore();
