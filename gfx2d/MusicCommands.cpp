// The two movie commands: PlayMovieFile with the loop flag set or clear.
#include "gfx2d/MusicCommands.h"

int LoopMovie(const RtString& name) { return PlayMovieFile(name, 1); }

int PlayMovie(const RtString& name) { return PlayMovieFile(name, 0); }
