// The three-character name of a new high score.
#pragma once

#include "runtime/RtTypes.h"

// Lets the player choose a blank or A to Z for each of three positions over
// the screen in sprite 2 and leaves the name in UserName_Str.
RtNumber EnterName();
