// The handheld input device: the console's buttons as joystick 0 and as
// keyboard scan codes, and the touch pointer, filtered, as the mouse.
#pragma once

#include <cstdint>

#include "gfx2d/InputRecords.h"
#include "handheld/buttons/ConsoleButtons.h"
#include "handheld/buttons/PointerFilter.h"

class InputDevice {
public:
    // The buttons and the pointer's device; the three arguments have no use
    // on the handheld. Returns 1.
    std::uint32_t Open(void* window, void* instance, bool pointerHidden);
    void Close();
    // The button device's part of Open and Close, alike on both consoles.
    void OpenButtons();
    void CloseButtons();
#include "gfx2d/InputDeviceOperations.inc"

    // Sets the refresh flag, then 1 when a fresh pointer sample has a button down.
    int AnyMouseButton();
    int ScanCodeToChar(int code) const;
    int AnyKeyPressed() { return ReadKeyChar() != 0 ? 1 : 0; }

    std::int32_t mouseX = 100;
    std::int32_t mouseY = 100;
    std::int32_t selectedMouse = 0;
    std::uint32_t buttonWord = 0;
    std::int32_t gpioHandle = -1;
    std::int32_t pointerDevice = -1;  // GP2X: the touch screen's handle
    std::uint8_t pointerVisible = 0;
    std::int32_t joystickCount = 0;
    std::uint8_t mouseRefresh = 1;
    PointerFilter pointer;  // the Wiz's

private:
    KeyCharReader keyChars_;
};
