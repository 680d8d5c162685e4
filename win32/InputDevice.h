// The input device as the engine's start-up, frame end and shutdown use it.
#pragma once

#include <cstdint>

class InputDevice {
public:
    // Takes the window (an HWND) and instance; hidePointer hides the system
    // pointer over the window.
    void Open(void* window, void* instance, int hidePointer);
    void Close();
    // Reads the keyboard into keys, indexed by scan code (128 + n for the
    // extended key n).
    void PollKeyboard();
    bool IsKeyHeld(int scanCode) const { return scanCode >= 0 && scanCode < 256 && keys[scanCode] != 0; }
    // Shows or hides the system pointer; visible is kept for later re-applying.
    void ShowSystemPointer(int visible);

    void* window = nullptr;
    std::uint8_t keys[256] = {};
    std::uint8_t mouseRefresh = 1;
    std::uint8_t pointerVisible = 1;
    std::uint8_t virtualKeys[256] = {};
};
