// The sound output, which plays nothing yet: it keeps its window only.
#include "win32/SoundDevice.h"

int SoundDevice::Open(void* w) {
    window = w;
    return 1;
}

void SoundDevice::SetWindow(void* w) { window = w; }

void SoundDevice::Close() { window = nullptr; }
