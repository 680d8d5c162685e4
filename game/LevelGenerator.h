// The level generator: the script of enemy, item and timer rows of a level.
#pragma once

#include "runtime/RtTypes.h"

// Builds the script of the current Level into LevelScript, resets the
// level's counters and adds the script's frame budget to eCount.
RtNumber GenerateLevel();
