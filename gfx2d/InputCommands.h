// The input commands of the 2D command layer: keys, key text, pointer and joysticks.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// 1 while the key with the scan code (low 8 bits) is down.
RtInteger IsKeyDown(std::uint32_t scanCode);
// The character of a newly pressed key (upper case with Shift), or empty.
RtString ReadKeyText();
// The pointer kept on the screen, and buttons 1 and 2 as 0 or 1.
void ReadMouseState(RtNumber& x, RtNumber& y, RtNumber& button1, RtNumber& button2);
void ReadMouseState(RtInteger& x, RtInteger& y, RtInteger& button1, RtInteger& button2);
// 0, 1: movement of this frame; 2: wheel; 3 to 5: buttons 1 to 3.
RtInteger ReadMouseAxis(std::uint32_t index);
void ShowSystemPointer(RtNumber visible);
// Sets the engine's pointer position; the system cursor stays.
void SetMousePosition(RtInteger x, RtInteger y);
RtInteger CountMice();
void SelectMouse(RtInteger n);

RtNumber ReadJoystickX(RtInteger joystick);
RtNumber ReadJoystickY(RtInteger joystick);
RtNumber ReadJoystickZ(RtInteger joystick);
RtNumber ReadJoystickRX(RtInteger joystick);
RtNumber ReadJoystickRY(RtInteger joystick);
RtNumber ReadJoystickRZ(RtInteger joystick);
RtNumber ReadJoystickHatX(RtInteger joystick);
RtNumber ReadJoystickHatY(RtInteger joystick);
// Button byte 0 to 31 as it stands; 0 above 31.
RtInteger ReadJoystickButton(RtInteger joystick, std::uint32_t button);
// Joystick 0: each axis -1, 0 or 1, and button bytes 0 and 1.
void ReadJoystickDigital(RtNumber& x, RtNumber& y, RtNumber& button1, RtNumber& button2);
RtString ReadJoystickName(RtInteger joystick);
RtNumber CountJoysticks();
void PlayJoystickForce(RtInteger joystick, RtNumber durationMs, RtNumber x, RtNumber y);
