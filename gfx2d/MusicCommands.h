// The music and movie commands that the game and the engine call.
#pragma once

#include <cmath>
#include <limits>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// Stops any music, then plays the file as music, looping by its length when
// loop is not 0; nothing plays when the file cannot be found.
void PlayMusic(const RtString& name, int loop);
// Stops the music and closes its window; returns 0.
RtNumber StopMusicPlayback();
// Volume 0 to 1; a value equal to the last one set sends nothing.
void SetMusicVolume(RtNumber volume);
// 1 while music loops or has not reached its end, else 0.
int IsMusicActive();
// Seeks the music to its start and plays it.
void RestartMusic();
// Restarts looping music whose length has passed since its start.
void CheckMusicLoop();
// Plays a movie scaled into the main window until it ends (or, looping, until
// a key or mouse button ends it); 3 when the file cannot be found or opened.
// The handhelds play no movie: the three only write a notice line, and
// PlayMovie and LoopMovie return what writing it returned.
int PlayMovieFile(const RtString& name, int loop);
int LoopMovie(const RtString& name);
int PlayMovie(const RtString& name);

// The media window's volume for a music volume: volume x 1000 truncated,
// bounded to the int range; NaN gives 0.
inline int MediaVolumeLevel(RtNumber volume) {
    const double level = std::trunc(static_cast<double>(volume) * 1000.0);
    if (std::isnan(level)) return 0;
    if (level >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (level <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(level);
}
