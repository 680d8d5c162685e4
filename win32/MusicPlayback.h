// The music commands that the frame end and the shutdown call.
#pragma once

#include "runtime/RtTypes.h"

// Stops the music and closes its window; returns 0.
RtNumber StopMusicPlayback();
// Restarts looping music whose length has passed.
void CheckMusicLoop();
