// The handheld music commands: one SDL_mixer music stream at a time.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "gfx2d/MusicCommands.h"
#include "runtime/NumberConversion.h"
#include "runtime/RtPackResolver.h"

namespace {

constexpr RtNumber kNoVolume = -1.0f;

Mix_Music* Music = nullptr;
// The last volume set; kNoVolume while none is.
RtNumber MusicVolume = kNoVolume;
// The resolved name of the music file; it stays for the program's run.
RtString MusicFileName;

void FreeMusic() {
    MusicVolume = kNoVolume;
    if (Music != nullptr) Mix_FreeMusic(Music);
    Music = nullptr;
}

}  // namespace

void PlayMusic(const RtString& name, int loop) {
    FreeMusic();
    MusicFileName = name;
    // SDL_mixer opens files by name: a packed file comes out as a temporary file.
    const int resolved = MediaResolver->Resolve(name.buf, MusicFileName.GetBuffer(kPackPathBytes - 1), false);
    MusicFileName.UpdateLength();
    if (resolved != 1) return;
    Music = Mix_LoadMUS(MusicFileName.buf);
    if (Music != nullptr) {
        Mix_PlayMusic(Music, loop != 0 ? -1 : 1);
    } else {
        std::puts("PLAYMUSIC:");
        std::puts(SDL_GetError());
    }
    MusicVolume = 1.0f;
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

void SetMusicVolume(RtNumber volume) {
    if (volume == MusicVolume) return;
    MusicVolume = volume;
    // SDL_mixer holds values above its maximum to it and ignores negative ones; NaN gives 0.
    Mix_VolumeMusic(TruncateToInteger(volume * MIX_MAX_VOLUME));
}

int IsMusicActive() { return Mix_PlayingMusic() != 0 ? 1 : 0; }

RtNumber StopMusicPlayback() {
    FreeMusic();
    return 0;
}
