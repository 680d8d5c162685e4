// The fixed layers of the play scene (background, helicopter, aim cross) and
// the player's values of a new game.
#pragma once

#include "runtime/RtTypes.h"

// Nine screen-sized tiles of background 1 or 2 in a 3 x 3 grid that moves
// against the helicopter's screen position; any other type draws nothing.
RtNumber DrawBackground(RtNumber bgtype);
// Turns the rotor on by 15 degrees, folds the heading by at most one turn
// and draws body and rotor centred on (CharX, CharY).
RtNumber DrawHeli();
// The aim cross centred on (dtx, dty), half translucent, turning 5 degrees
// per call.
RtNumber DrawTarget(RtNumber dtx, RtNumber dty);
// Lives, score, shield, bullets, awards and weapon values of a new game; the
// enemies, items and explosions of the last game are cleared away.
RtNumber ResetNewGame();
