// The handheld sound device and slots over SDL_mixer.
#include "handheld/SoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "gfx2d/EngineObjects.h"
#include "runtime/RtPackResolver.h"

SoundDevice* EngineSound = nullptr;
SoundSlot* EngineSoundSlots = nullptr;

namespace {
constexpr int kOutputRate = 22050;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 256;
constexpr int kHalfMusicVolume = 64;
}  // namespace

SoundDevice::SoundDevice() {
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16LSB, kOutputChannels, kChunkFrames) != 0) {
        std::puts("Can't init audio");
        // The open started SDL's audio even without a device: stopped again, a
        // later device starts it anew instead of finding it started and empty.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(kHalfMusicVolume);
}

SoundDevice::~SoundDevice() { Mix_CloseAudio(); }

void SoundSlot::Load(const char* file) {
    Free();
    sample = Mix_LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1);
}

void SoundSlot::Free() {
    if (sample != nullptr) Mix_FreeChunk(sample);
    sample = nullptr;
}

// The device and the channel count have no part in SDL_mixer's samples.
bool SoundSlot::LoadNamed(SoundDevice*, const char* name, int) {
    // SDL_mixer opens files by name: a packed file comes out as a temporary file.
    char file[kPackPathBytes];
    GeneralResolver->Resolve(name, file, false);
    Load(file);
    return !IsFree();
}

int SoundSlot::Play(int, int volume) {
    if (sample == nullptr) return -1;
    Mix_VolumeChunk(sample, volume * MIX_MAX_VOLUME / 100);
    return Mix_PlayChannelTimed(-1, sample, 0, -1);
}

bool SoundSlot::IsPlaying(int channel) const { return channel >= 0 && Mix_Playing(channel) != 0; }

bool SoundSlot::Stop(int channel) {
    Mix_HaltChannel(channel);
    return true;
}

bool SoundSlot::IsFree() const { return sample == nullptr; }
