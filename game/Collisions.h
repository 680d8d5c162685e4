// The game's one collision pass of a frame.
#pragma once

#include "runtime/RtTypes.h"

// Shots against enemies (kills, score, item drops), enemies against the
// helicopter (a lost life and the shield time) or the shield's countdown, and
// items against the helicopter (pick-ups). Every test is pixel-exact on the
// unturned images.
RtNumber CheckCollisions();
