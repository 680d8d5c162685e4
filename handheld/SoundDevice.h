// Sound effects through SDL_mixer: the audio output and the slots that hold the samples.
#pragma once

#include <cstdint>

struct Mix_Chunk;

// The opened audio output: 22050 Hz, signed 16-bit samples, 2 channels,
// chunks of 256 sample frames.
class SoundDevice {
public:
    // Writes "Can't init audio" when the output does not open; every mixer
    // channel at full volume and the music at half volume when it does.
    SoundDevice();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
};

// One loaded sample, played on any free mixer channel; pan has no effect.
struct SoundSlot {
    Mix_Chunk* sample = nullptr;

    SoundSlot() = default;
    SoundSlot(const SoundSlot&) = delete;
    SoundSlot& operator=(const SoundSlot&) = delete;
    ~SoundSlot() { Free(); }

    // Frees the slot, then loads the WAV file; one that does not load leaves it free.
    void Load(const char* file);
    void Free();

#include "gfx2d/SoundSlotOperations.inc"
};
