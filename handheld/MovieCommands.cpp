// The movie commands on the handheld: no movie player, only a notice.
#include <cstdio>

#include "gfx2d/MusicCommands.h"

namespace {
int WriteNoMovieNotice() { return std::printf("PLAYMOVIE + LOOPMOVIE only on Win32 so far...\n"); }
}  // namespace

int PlayMovieFile(const RtString&, int) {
    WriteNoMovieNotice();
    return 0;
}

int PlayMovie(const RtString&) { return WriteNoMovieNotice(); }

int LoopMovie(const RtString&) { return WriteNoMovieNotice(); }
