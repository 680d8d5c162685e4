// The player's shots: ten rows of Bullets filled in a cycle, flown and drawn
// once per frame.
#pragma once

#include "runtime/RtTypes.h"

// Fires one shot from (sx, sy) toward (ex, ey) into the row after the last
// one fired, whether or not that row's shot still flies.
RtNumber FireBullet(RtNumber sx, RtNumber sy, RtNumber ex, RtNumber ey);
// Moves, animates and draws every shot with life left; a shot whose life
// runs out is drawn once more and its row emptied.
RtNumber UpdateBullets();
// Empties every row; the cycle of rows goes on where it was.
RtNumber ResetBullets();
// Empties the rows whose life is below 1.
RtNumber ClearDeadBullets();
