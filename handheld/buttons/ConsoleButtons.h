// The console's button word as joystick 0 and as keyboard scan codes.
//
// Bits 0 to 7 are the pad's eight directions (up, up-left, left, down-left,
// down, down-right, right, up-right); bits 8 to 18 the other buttons.
#pragma once

#include <cstdint>

#include "gfx2d/InputRecords.h"

// Axes X, Y, Rx and Rz and buttons 0 to 10; every other field as kIdleJoystick.
JoystickState JoystickFromButtons(std::uint32_t buttonWord);

// Whether the key of that scan code (its low byte) counts as held.
bool IsScanCodeHeld(std::uint32_t scanCode, const JoystickState& state);

// A scan code stands for itself: control codes give 0 but for backspace (8)
// and line end (10); modifier keys give 0.
int ScanCodeToChar(int scanCode);

// One character per press: the first held scan code with a character, upper
// case while a Shift button is held; 0 while the same key stays held.
class KeyCharReader {
public:
    int Next(const JoystickState& state);

private:
    std::uint8_t lastKey_ = 0;
};
