// The ten flight patterns that a level-script row can be given.
#pragma once

#include "runtime/RtTypes.h"

// Writes pattern Path (1 to 10; 0 picks one at random) into the path fields of
// LevelScript row Location; the row's other fields keep their values.
RtNumber BuildEnemyPath(RtNumber Path, RtNumber Location);
