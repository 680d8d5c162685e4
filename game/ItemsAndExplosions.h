// The short-lived things of the playfield: dropped items and explosions.
// A start routine takes the highest-numbered free row, or row 0 when none is
// free, overwriting what was there.
#pragma once

#include "runtime/RtTypes.h"

// An item of kind 1 to 4 with its image's top-left corner at (x, y), living
// 300 frames from a random angle of 0 to 360.
RtNumber DropItem(RtNumber x, RtNumber y, RtNumber item);
// Draws every item, turns it on by 15 degrees and takes a frame off its life.
RtNumber UpdateItems();
// An explosion at (x, y), with its sound.
RtNumber AddExplosion(RtNumber x, RtNumber y);
// Draws each running explosion's next cell of 17; the row is free after the last.
RtNumber DrawExplosions();
