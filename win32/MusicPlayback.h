// The music's engine globals; the commands themselves are in gfx2d/MusicCommands.h.
#pragma once

#include "gfx2d/MusicCommands.h"
#include "runtime/RtString.h"

// The hidden media window of the music (an HWND); null when no music is loaded.
extern void* MusicWindow;
// GetRawMilliseconds at which looping music restarts next; 0 when it does not loop.
extern double MusicLoopTime;
// The last volume set, 0 to 1; -1 initially and after the music stops.
extern double MusicVolume;
// The music file's name as the game gave it.
extern RtString MusicFileName;
