// The level-script runner: one script row per frame.
#pragma once

#include "runtime/RtTypes.h"

// Looks at LevelScript row ScriptPosition with Timer, the frames since the
// last timer row fired: waits on a timer row, places an enemy in ObjList, or
// passes over the row. Returns 0 when a timer row fired or no row was run,
// else Timer.
RtNumber RunLevelScript(RtNumber Timer);
