// Music playback while no music can be loaded: nothing plays, nothing loops.
#include "win32/MusicPlayback.h"

RtNumber StopMusicPlayback() { return 0; }

void CheckMusicLoop() {}
