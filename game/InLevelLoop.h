// One level of play, frame by frame.
#pragma once

#include "runtime/RtTypes.h"

// Plays the level whose script the generator wrote, until no script row is
// left and no enemy lives, or at once when the last life is lost.
RtNumber PlayLevel();
