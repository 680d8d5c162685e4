// The game program's two entry points, called by each program's entry.
#pragma once

#include "runtime/RtTypes.h"

// Fills ProjectSettings; called before the engine starts.
void SetProjectSettings();
// The game's main program; called after the engine has started.
RtNumber GameMain();
