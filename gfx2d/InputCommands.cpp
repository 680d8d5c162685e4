// The input commands: each reads the engine's input object and maps its samples for the game.
#include "gfx2d/InputCommands.h"

#include "gfx2d/EngineObjects.h"
#include "gfx2d/InputDevice.h"
#include "gfx2d/InputMapping.h"
#include "gfx2d/OpenGLCorvane.h"

namespace {

// The state starts zeroed, so whatever the device does not fill in reads as 0 in all the joystick
// functions below.
JoystickState ReadJoystick(RtInteger joystick) {
    JoystickState state{};
    EngineInput->GetJoystickState(joystick, state);
    return state;
}

struct MouseReading {
    RtInteger x, y, button1, button2;
};

// Combines two sources: the position is kept in EngineInput between calls, while the buttons come
// from the fresh sample. The poll comes first so that the position is clamped after it.
MouseReading ReadMouse() {
    MouseSample sample{};
    EngineInput->PollMouse(sample);
    const std::int32_t width = EngineDisplay->width;
    // The clamped position is written back, not just returned, so later readers of mouseX and
    // mouseY see it too.
    EngineInput->mouseX = ClampToScreen(EngineInput->mouseX, width);
    EngineInput->mouseY = ClampToScreen(EngineInput->mouseY, EngineDisplay->height);
    MouseReading reading{EngineInput->mouseX, EngineInput->mouseY, sample.button1 != 0, sample.button2 != 0};
    // Turns the position by a quarter: with width 640, a stored position of (100, 50) is reported
    // as x = 50 and y = 640 - 1 - 100 = 539.
    if (EngineDisplay->rotated != 0) {
        reading.x = EngineInput->mouseY;
        reading.y = width - 1 - EngineInput->mouseX;
    }
    return reading;
}

}  // namespace

// Polls on every call, so the answer is current without a separate update step. Only the low byte
// of the code counts: 0x11E asks for key 0x1E.
RtInteger IsKeyDown(std::uint32_t scanCode) {
    EngineInput->PollKeyboard();
    return EngineInput->IsKeyHeld(static_cast<int>(scanCode & 0xFF)) ? 1 : 0;
}

// Builds a one-character string; a character code of 0 meets the terminator at once and gives an
// empty string.
RtString ReadKeyText() {
    const char text[2] = {static_cast<char>(EngineInput->ReadKeyChar()), 0};
    return RtString(text);
}

// All four outputs come from one ReadMouse call, so position and buttons belong to the same poll.
// The overload below does the same for RtNumber variables.
void ReadMouseState(RtInteger& x, RtInteger& y, RtInteger& button1, RtInteger& button2) {
    const MouseReading reading = ReadMouse();
    x = reading.x;
    y = reading.y;
    button1 = reading.button1;
    button2 = reading.button2;
}

void ReadMouseState(RtNumber& x, RtNumber& y, RtNumber& button1, RtNumber& button2) {
    const MouseReading reading = ReadMouse();
    x = static_cast<RtNumber>(reading.x);
    y = static_cast<RtNumber>(reading.y);
    button1 = static_cast<RtNumber>(reading.button1);
    button2 = static_cast<RtNumber>(reading.button2);
}

// Each call takes its own sample, so reading two axes in a row polls twice. A failed poll and an
// index above 5 both give 0.
RtInteger ReadMouseAxis(std::uint32_t index) {
    MouseSample sample{};
    if (!EngineInput->PollMouse(sample)) return 0;
    const bool rotated = EngineDisplay->rotated != 0;
    switch (index) {
        case 0:
            return rotated ? EngineDisplay->width - 1 - sample.moveY : sample.moveX;
        case 1:
            return rotated ? sample.moveX : sample.moveY;
        case 2:
            return sample.wheel;
        case 3:
            return sample.button1 != 0;
        case 4:
            return sample.button2 != 0;
        case 5:
            return sample.button3 != 0;
        default:
            return 0;
    }
}

void ShowSystemPointer(RtNumber visible) { EngineInput->ShowSystemPointer(visible != 0 ? 1 : 0); }

// Stores the position as given, even outside the screen; the next ReadMouseState clamps it.
void SetMousePosition(RtInteger x, RtInteger y) {
    EngineInput->mouseX = x;
    EngineInput->mouseY = y;
}

RtInteger CountMice() { return EngineInput->GetMouseCount(); }

// Any positive number selects 0, while 0 and negative numbers pass through: 3 becomes 0, -1 stays
// -1.
void SelectMouse(RtInteger n) { EngineInput->SelectMouse(n > 0 ? 0 : n); }

RtNumber ReadJoystickX(RtInteger joystick) {
    const JoystickState state = ReadJoystick(joystick);
    // On a rotated screen the stick turns with it: mapped axes of x = 0.5 and y = 0.25 read as X =
    // -0.25 here and Y = 0.5 in ReadJoystickY.
    return EngineDisplay->rotated != 0 ? -JoystickAxisValue(state.y) : JoystickAxisValue(state.x);
}

RtNumber ReadJoystickY(RtInteger joystick) {
    const JoystickState state = ReadJoystick(joystick);
    return JoystickAxisValue(EngineDisplay->rotated != 0 ? state.x : state.y);
}

RtNumber ReadJoystickZ(RtInteger joystick) { return JoystickAxisValue(ReadJoystick(joystick).z); }
RtNumber ReadJoystickRX(RtInteger joystick) { return JoystickAxisValue(ReadJoystick(joystick).rotX); }
RtNumber ReadJoystickRY(RtInteger joystick) { return JoystickAxisValue(ReadJoystick(joystick).rotY); }
RtNumber ReadJoystickRZ(RtInteger joystick) { return JoystickAxisValue(ReadJoystick(joystick).rotZ); }
RtNumber ReadJoystickHatX(RtInteger joystick) {
    // Only the stick's first hat is read, here and in ReadJoystickHatY.
    return static_cast<RtNumber>(HatToX(ReadJoystick(joystick).hats[0]));
}
RtNumber ReadJoystickHatY(RtInteger joystick) {
    return static_cast<RtNumber>(HatToY(ReadJoystick(joystick).hats[0]));
}

RtInteger ReadJoystickButton(RtInteger joystick, std::uint32_t button) {
    // Keeps the index inside buttons 0 to 31. Because the parameter is unsigned, a negative
    // argument turns into a huge number and is rejected as well.
    if (button > 31) return 0;
    return ReadJoystick(joystick).buttons[button];
}

// Reads joystick 0 only, with one sample for all four outputs. Unlike ReadJoystickX and
// ReadJoystickY, it does not swap the axes on a rotated screen.
void ReadJoystickDigital(RtNumber& x, RtNumber& y, RtNumber& button1, RtNumber& button2) {
    const JoystickState state = ReadJoystick(0);
    x = static_cast<RtNumber>(JoystickDigitalValue(state.x));
    y = static_cast<RtNumber>(JoystickDigitalValue(state.y));
    button1 = state.buttons[0];
    button2 = state.buttons[1];
}

RtString ReadJoystickName(RtInteger joystick) {
    char name[InputDevice::kJoystickNameSize];
    EngineInput->GetJoystickName(name, joystick);
    return RtString(name);
}

RtNumber CountJoysticks() { return static_cast<RtNumber>(EngineInput->GetJoystickCount()); }

void PlayJoystickForce(RtInteger joystick, RtNumber durationMs, RtNumber x, RtNumber y) {
    EngineInput->PlayForceFeedback(joystick, 1, durationMs, x, y);
}
