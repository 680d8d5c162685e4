// Dumps of the level script and the enemy table to the game log, one field
// per line.
#pragma once

#include "runtime/RtTypes.h"

// Every row of LevelScript, 22 lines each.
RtNumber LogLevelScript();
// LevelScript row g (truncated; a negative g counts from the end), 22 lines.
RtNumber LogScriptRow(RtNumber g);
// Every row of ObjList, 22 lines each.
RtNumber LogObjList();
