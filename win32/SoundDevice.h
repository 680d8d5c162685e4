// The sound output and the sound slots as the engine's start-up and shutdown use them.
#pragma once

// One loaded sound; empty until a sound is loaded into it.
struct SoundSlot {
    void* buffer = nullptr;
};

class SoundDevice {
public:
    // Takes the window (an HWND) the output belongs to; 1 when open.
    int Open(void* window);
    void SetWindow(void* window);
    void Close();

    void* window = nullptr;
};
