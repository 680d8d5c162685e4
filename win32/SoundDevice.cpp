// DirectSound output and the sound slots: loading WAV files into static
// buffers, playing them on rotating channels, stopping and freeing them.
#include "win32/SoundDevice.h"

#include <windows.h>
#include <dsound.h>

#include <algorithm>

#include "gfx2d/media/WavFile.h"
#include "runtime/RtFile.h"
#include "runtime/RtPackResolver.h"

namespace {

// Plays WAV files through DirectSound, with one device shared by many slots. A slot reads its file
// into buffer 0 and duplicates that buffer for its other channels, so one sound can overlap
// itself. Each play picks a channel, moving on when the current one is busy and reloading the file
// when its buffer was lost. Slots keep a plain pointer to the device, which therefore has to
// outlive them.
constexpr DWORD kControlledFlags = DSBCAPS_STATIC | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
constexpr DWORD kPlainFlags = DSBCAPS_STATIC | DSBCAPS_GETCURRENTPOSITION2;

// Fields not set here stay zero. A primary buffer takes size 0 and no format, since DirectSound
// sets its format separately.
DSBUFFERDESC BufferDescription(DWORD flags, DWORD bytes, WAVEFORMATEX* format) {
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = format;
    return description;
}

bool StopAndRewind(IDirectSoundBuffer* buffer) {
    return SUCCEEDED(buffer->Stop()) && SUCCEEDED(buffer->SetCurrentPosition(0));
}

// Failed reads count as not playing.
DWORD StatusOf(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    return SUCCEEDED(buffer->GetStatus(&status)) ? status : 0;
}

}  // namespace

bool SoundDevice::Open(void* window) {
    Close();
    if (FAILED(DirectSoundCreate(nullptr, &directSound, nullptr))) {
        directSound = nullptr;
        return false;
    }
    DSBUFFERDESC description = BufferDescription(DSBCAPS_PRIMARYBUFFER, 0, nullptr);
    IDirectSoundBuffer* primary = nullptr;
    // Priority level comes first, because DirectSound refuses SetFormat on the primary buffer at
    // the normal level.
    bool ready = SUCCEEDED(directSound->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_PRIORITY)) &&
                 SUCCEEDED(directSound->CreateSoundBuffer(&description, &primary, nullptr));
    if (ready) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 2;
        format.nSamplesPerSec = 22050;
        // Two channels of 16 bits make 4 bytes a frame, and 22050 * 4 = 88200 bytes a second.
        format.nAvgBytesPerSec = 88200;
        format.nBlockAlign = 4;
        format.wBitsPerSample = 16;
        ready = SUCCEEDED(primary->SetFormat(&format));
        primary->Release();
    }
    if (!ready) {
        Close();
        return false;
    }
    // Opening ends by asking for the device's capabilities; nothing keeps them.
    DSCAPS caps{};
    caps.dwSize = sizeof caps;
    directSound->GetCaps(&caps);
    return true;
}

void SoundDevice::SetWindow(void* window) {
    if (directSound != nullptr) directSound->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_PRIORITY);
}

void SoundDevice::Close() {
    if (directSound != nullptr) directSound->Release();
    directSound = nullptr;
}

bool SoundSlot::HasOutput() const {
    return soundDevice != nullptr && soundDevice->directSound != nullptr && channelCount > 0;
}

// The name must not point into this slot's sourceName, which Free clears before the name is read.
// After success, every buffer below channelCount exists; Stop relies on that.
bool SoundSlot::Load(SoundDevice* device, const char* name, int channels) {
    Free();
    soundDevice = device;
    channels = std::clamp(channels, 1, kMaxSoundChannels);
    if (device == nullptr || device->directSound == nullptr || name == nullptr) return false;
    channelCount = channels;
    fileName = name;
    if (!ReadWav()) {
        channelCount = 0;
        fileName.clear();
        return false;
    }
    // Duplicates share buffer 0's sample memory. A failure here still leaves a usable sound: if
    // the third of four buffers fails, channelCount becomes 2.
    for (int i = 1; i < channels; ++i) {
        if (FAILED(device->directSound->DuplicateSoundBuffer(buffers[0], &buffers[i]))) {
            buffers[i] = nullptr;
            channelCount = i;
            break;
        }
    }
    return true;
}

bool SoundSlot::LoadNamed(SoundDevice* device, const char* name, int channels) {
    // A copy: the name may be this slot's own, which loading clears.
    const std::string given = name;
    char resolved[kPackPathBytes];
    const char* file = ResolveDataFile(given.c_str(), resolved) == 1 ? resolved : given.c_str();
    if (!Load(device, file, channels)) return false;
    // Stored after Load, whose Free would have cleared it.
    sourceName = given;
    return true;
}

bool SoundSlot::ReadWav() {
    RtFile file;
    WavFormat wav;
    if (!file.OpenRead(fileName.c_str()) || !ReadWavHeader(file, wav)) return false;

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = wav.channels > 1 ? 2 : 1;
    format.nSamplesPerSec = wav.sampleRate;
    format.nBlockAlign = wav.blockAlign;
    format.wBitsPerSample = wav.bitsPerSample;
    format.nAvgBytesPerSec = wav.sampleRate * wav.blockAlign;
    IDirectSound* directSound = soundDevice->directSound;
    // The first try asks for pan and volume control, the second goes without. A sound from the
    // second try still plays, since Play ignores what SetVolume and SetPan return.
    DSBUFFERDESC description = BufferDescription(kControlledFlags, wav.dataBytes, &format);
    if (FAILED(directSound->CreateSoundBuffer(&description, &buffers[0], nullptr))) {
        description.dwFlags = kPlainFlags;
        if (FAILED(directSound->CreateSoundBuffer(&description, &buffers[0], nullptr))) {
            buffers[0] = nullptr;
            soundDevice = nullptr;
            return false;
        }
    }

    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // A locked range can wrap round the buffer's end and come back as two pieces; the second
    // pointer is null when it does not.
    bool filled = SUCCEEDED(buffers[0]->Lock(0, wav.dataBytes, &first, &firstBytes, &second, &secondBytes,
                                             DSBLOCK_FROMWRITECURSOR));
    if (filled) {
        filled = file.Read(first, static_cast<std::int32_t>(firstBytes)) &&
                 (second == nullptr || file.Read(second, static_cast<std::int32_t>(secondBytes)));
        // Unlock stands before the && so that it runs even after a failed read.
        filled = SUCCEEDED(buffers[0]->Unlock(first, firstBytes, second, secondBytes)) && filled;
    }
    if (!filled) {
        buffers[0]->Release();
        buffers[0] = nullptr;
    }
    return filled;
}

void SoundSlot::Free() {
    if (HasOutput()) {
        // Stopping ends at the first missing or failing buffer, but the loop below releases all
        // the buffers regardless.
        for (int i = 0; i < channelCount && buffers[i] != nullptr && StopAndRewind(buffers[i]); ++i) {
        }
    }
    for (IDirectSoundBuffer*& buffer : buffers) {
        if (buffer != nullptr) buffer->Release();
        buffer = nullptr;
    }
    nextChannel = 0;
    channelCount = 0;
    sourceName.clear();
}

// The count is passed by value, so it survives the Free inside Load that sets the field to 0.
bool SoundSlot::Refill() { return LoadNamed(soundDevice, sourceName.c_str(), channelCount); }

// An idle current channel is used again without moving on. A busy one passes the turn to the next,
// wrapping from channel 3 to 0 when there are four, and a sound still playing there is cut off.
// With a single channel the running sound wins and the new play is refused.
IDirectSoundBuffer* SoundSlot::NextPlayBuffer() {
    IDirectSoundBuffer* buffer = buffers[nextChannel];
    if (buffer == nullptr) return nullptr;
    DWORD status = StatusOf(buffer);
    if ((status & DSBSTATUS_PLAYING) != 0) {
        if (channelCount < 2) return nullptr;
        nextChannel = (nextChannel + 1) % channelCount;
        buffer = buffers[nextChannel];
        status = StatusOf(buffer);
        if ((status & DSBSTATUS_PLAYING) != 0) StopAndRewind(buffer);
    }
    if ((status & DSBSTATUS_BUFFERLOST) != 0) {
        // A restored buffer holds no sound: make the slot's buffers anew.
        const int channel = nextChannel;
        if (FAILED(buffer->Restore()) || !Refill()) {
            Free();
            return nullptr;
        }
        nextChannel = std::min(channel, channelCount - 1);
        buffer = buffers[nextChannel];
    }
    return buffer;
}

int SoundSlot::Play(int pan, int volume) {
    if (!HasOutput()) return -1;
    IDirectSoundBuffer* buffer = NextPlayBuffer();
    if (buffer == nullptr) return -1;
    // DirectSound counts volume in hundredths of a decibel below full: 100 gives 0, 50 gives -5000
    // (-50 dB) and 0 gives -10000, which is silence.
    buffer->SetVolume(volume * 100 - 10000);
    buffer->SetPan(pan);
    if (FAILED(buffer->Play(0, 0, 0))) return -1;
    // The channel index is what IsPlaying and Stop take; -1 means nothing was started.
    return nextChannel;
}

bool SoundSlot::IsPlaying(int channel) const {
    if (channel < 0 || channel >= channelCount || buffers[channel] == nullptr) return false;
    return (StatusOf(buffers[channel]) & DSBSTATUS_PLAYING) != 0;
}

bool SoundSlot::IsFree() const { return buffers[0] == nullptr; }

bool SoundSlot::Stop(int channel) {
    if (!HasOutput()) return false;
    // An index outside the slot's channels, such as -1, stops them all, giving up at the first
    // failure.
    if (channel >= 0 && channel < channelCount) return StopAndRewind(buffers[channel]);
    for (int i = 0; i < channelCount; ++i) {
        if (!StopAndRewind(buffers[i])) return false;
    }
    return true;
}
