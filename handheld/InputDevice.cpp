// The handheld input device over the button device; opening and closing it
// and the pointer are the platform's (InputDeviceOpen.cpp).
#include "handheld/InputDevice.h"

#include <cstdio>
#include <cstring>

#include "gfx2d/EngineObjects.h"
#include "handheld/InputDeviceHardware.h"

// Answers keyboard and joystick questions from one stored button word. PollKeyboard and
// ReadKeyChar refresh that word from the device, while IsKeyHeld and GetJoystickState only
// interpret the last reading, so their answers are as old as the last poll. A button device that
// does not open is reported and leaves a negative handle, and the rest of the device carries on.
void InputDevice::OpenButtons() {
    selectedMouse = 0;
    joystickCount = 1;
    gpioHandle = OpenButtonDevice();
    if (gpioHandle < 0) {
        std::fputs("GPIO device not present", stdout);
        std::fflush(stdout);
    }
    buttonWord = 0;
}

void InputDevice::CloseButtons() {
    if (gpioHandle >= 0) CloseButtonDevice(gpioHandle);
    // Resetting the handle keeps a second call from closing it twice.
    gpioHandle = -1;
}

void InputDevice::PollKeyboard() {
    // Cleared first, so a failed read does not leave the previous buttons standing as held.
    buttonWord = 0;
    if (ReadButtonDevice(gpioHandle, &buttonWord, sizeof buttonWord) !=
        static_cast<ssize_t>(sizeof buttonWord)) {
        std::puts("GPIO READ ERROR");
    }
}

bool InputDevice::IsKeyHeld(int code) const {
    return IsScanCodeHeld(static_cast<std::uint32_t>(code), JoystickFromButtons(buttonWord));
}

int InputDevice::AnyMouseButton() {
    // Set before polling, as the answer is to come from a new sample.
    mouseRefresh = 1;
    MouseSample sample{};
    PollMouse(sample);
    return sample.button1 != 0 || sample.button2 != 0 || sample.button3 != 0 ? 1 : 0;
}

void InputDevice::GetJoystickState(int, JoystickState& state) { state = JoystickFromButtons(buttonWord); }

int InputDevice::GetJoystickCount() const { return joystickCount; }

void InputDevice::GetJoystickName(char* name, int joystick) const {
    // The caller's buffer needs at least 4 bytes. With the count of 1 set by OpenButtons, only
    // joystick 0 gets a name.
    std::strcpy(name, joystick >= 0 && joystick < joystickCount ? "WIZ" : "");
}

void InputDevice::PlayForceFeedback(int, int, double, double, double) {}

int InputDevice::GetMouseCount() const { return 1; }

void InputDevice::SelectMouse(int n) { selectedMouse = n < 1 ? n : 1; }

// The leading :: picks the free function; without it the method would call itself without end.
int InputDevice::ScanCodeToChar(int code) const { return ::ScanCodeToChar(code); }

int InputDevice::ReadKeyChar() {
    PollKeyboard();
    return keyChars_.Next(JoystickFromButtons(buttonWord));
}

void InputDevice::ShowSystemPointer(int visible) { pointerVisible = static_cast<std::uint8_t>(visible); }

InputDevice* EngineInput = nullptr;
