// The steps of the engine start-up and shutdown that every platform takes in
// the same order; each platform's InitEngine and shutdown call them between
// its own steps.
#pragma once

#include "runtime/RtString.h"

// After the display opened: the random generator seeded with the whole
// milliseconds since the first clock reading, then the network session, the
// 3D scene, the input device, the sound device and the sound slots.
void CreateEngineObjects();
// The music and the general pack resolvers, in that order, both with the
// program's own file as their archive.
void CreatePackResolvers(const RtString& programPath);
// The engine start time and both frame times set to the clock.
void ResetFrameClock();
// The first frame: clear colour 0, the frame clock reset, one frame end,
// the whole screen as viewport, font 0 emptied, then given the default font,
// and selected.
void ShowFirstFrame();

// The network session, when there is one, closed and freed, then the socket
// layer stopped 16 more times.
void ReleaseNetSession();
// The input device closed and freed, then the sound slots, the last first.
void ReleaseInputAndSoundSlots();
// The display device freed, then the music and the general pack resolvers.
void ReleaseDisplayAndResolvers();
