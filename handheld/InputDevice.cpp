// The handheld input device over the button device and the touch screen.
#include "handheld/InputDevice.h"

#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "gfx2d/EngineObjects.h"
#include "handheld/InputDeviceHardware.h"

namespace {

// The pointer's sampling clock: monotonic, so a change of the time of day
// cannot hold the pointer still.
std::uint32_t MonotonicMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

std::uint32_t InputDevice::Open(void*, void*, bool) {
    selectedMouse = 0;
    joystickCount = 1;
    gpioHandle = OpenButtonDevice();
    if (gpioHandle < 0) {
        std::fputs("GPIO device not present", stdout);
        std::fflush(stdout);
    }
    buttonWord = 0;
    pointerVisible = 0;
    SDL_ShowCursor(SDL_DISABLE);
    pointerDevice = 1;
    return 1;
}

void InputDevice::Close() {
    pointerVisible = 1;
    if (gpioHandle >= 0) CloseButtonDevice(gpioHandle);
    pointerDevice = -1;
    gpioHandle = -1;
}

void InputDevice::PollKeyboard() {
    buttonWord = 0;
    if (ReadButtonDevice(gpioHandle, &buttonWord, sizeof buttonWord) !=
        static_cast<ssize_t>(sizeof buttonWord)) {
        std::puts("GPIO READ ERROR");
    }
}

bool InputDevice::IsKeyHeld(int code) const {
    return IsScanCodeHeld(static_cast<std::uint32_t>(code), JoystickFromButtons(buttonWord));
}

bool InputDevice::PollMouse(MouseSample& sample) {
    return pointer.Poll(MonotonicMilliseconds(), pointerDevice >= 0, mouseX, mouseY, sample,
                        ReadTouchScreen) != 0;
}

int InputDevice::AnyMouseButton() {
    mouseRefresh = 1;
    MouseSample sample{};
    PollMouse(sample);
    return sample.button1 != 0 || sample.button2 != 0 || sample.button3 != 0 ? 1 : 0;
}

void InputDevice::GetJoystickState(int, JoystickState& state) { state = JoystickFromButtons(buttonWord); }

int InputDevice::GetJoystickCount() const { return joystickCount; }

void InputDevice::GetJoystickName(char* name, int joystick) const {
    std::strcpy(name, joystick >= 0 && joystick < joystickCount ? "WIZ" : "");
}

void InputDevice::PlayForceFeedback(int, int, double, double, double) {}

int InputDevice::GetMouseCount() const { return 1; }

void InputDevice::SelectMouse(int n) { selectedMouse = n < 1 ? n : 1; }

int InputDevice::ScanCodeToChar(int code) const { return ::ScanCodeToChar(code); }

int InputDevice::ReadKeyChar() {
    PollKeyboard();
    return keyChars_.Next(JoystickFromButtons(buttonWord));
}

void InputDevice::ShowSystemPointer(int visible) { pointerVisible = static_cast<std::uint8_t>(visible); }

InputDevice* EngineInput = nullptr;
