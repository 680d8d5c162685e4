// The system timer period that the engine's sleeps rely on.
#pragma once

// Asks for a 1 ms timer period, so that a sleep ends within a millisecond of
// its time (the system's default period is about 15.6 ms). Nothing while the
// period is held already.
void RequestFineSleeps();
// Gives the period back; nothing when none was asked for.
void ReleaseFineSleeps();
