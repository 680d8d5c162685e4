// Sound effects through DirectSound: the device and the slots that hold the sounds.
// The shared sound commands include it, so it names DirectSound's interfaces
// without <windows.h> or <dsound.h>.
#pragma once

#include <cstdint>
#include <string>

struct IDirectSound;
struct IDirectSoundBuffer;

constexpr int kMaxSoundChannels = 4;

class SoundDevice {
public:
    // DirectSound at the priority level on the window (an HWND), its primary
    // buffer set to PCM, 2 channels, 22050 Hz, 16 bits. False, with no
    // interface kept, when any step fails.
    bool Open(void* window);
    // The priority level again, for another window; nothing while closed.
    void SetWindow(void* window);
    void Close();

    IDirectSound* directSound = nullptr;
};

// One sound in 1 to 4 buffers (its channels); free while buffer 0 is none.
struct SoundSlot {
    std::int32_t channelCount = 0;
    std::int32_t nextChannel = 0;
    // The file being loaded.
    std::string fileName;
    // The name the program gave for the sound, kept to load it again after a
    // loss: a resolved memory-file name lives only until the next resolve.
    std::string sourceName;
    SoundDevice* soundDevice = nullptr;
    IDirectSoundBuffer* buffers[kMaxSoundChannels] = {};

    SoundSlot() = default;
    SoundSlot(const SoundSlot&) = delete;
    SoundSlot& operator=(const SoundSlot&) = delete;
    ~SoundSlot() { Free(); }

    // Frees the slot, then loads the WAV file into channels (clamped to 1..4)
    // buffers; false leaves it free.
    bool Load(SoundDevice* device, const char* name, int channels);
    // Loads the sound again from the name it was loaded by, into fresh
    // buffers: what a play does when a buffer was lost.
    bool Refill();
    // Fills buffer 0 from fileName; false leaves it none.
    bool ReadWav();
    // Stops and releases every buffer; the slot keeps no name.
    void Free();
    // The buffer the next play uses, or none (a busy single channel, a loss
    // that cannot be mended).
    IDirectSoundBuffer* NextPlayBuffer();

#include "gfx2d/SoundSlotOperations.inc"

private:
    bool HasOutput() const;
};
