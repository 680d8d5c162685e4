// The input object: keyboard, mouse and joysticks through DirectInput, with system fallbacks.
#pragma once

#include <cstdint>

#include "gfx2d/InputRecords.h"

struct IDirectInputA;
struct IDirectInputDeviceA;
struct IDirectInputDevice2A;

constexpr int kMaxJoysticks = 10;

class InputDevice {
public:
    // Result codes of Open besides 1.
    static constexpr std::uint32_t kNoDirectInput = 0x8000000A;
    static constexpr std::uint32_t kKeyboardNotAcquired = 0x8000000B;
    static constexpr std::uint32_t kMouseNotAcquired = 0x8000000C;

    // window is an HWND, instance an HINSTANCE. A DirectInput mouse is used
    // only when the pointer is hidden; failures fall back to the system's
    // key state, cursor and WinMM joysticks and are logged.
    std::uint32_t Open(void* window, void* instance, bool pointerHidden);
    void Close();
#include "gfx2d/InputDeviceOperations.inc"

    void BuildKeyTable(bool directKeyboard);
    int AnyMouseButton();
    int ScanCodeToChar(int code);
    int AnyKeyPressed() { return ReadKeyChar() != 0 ? 1 : 0; }

    std::int32_t mouseX = 100;
    std::int32_t mouseY = 100;
    std::int32_t selectedMouse = 0;
    IDirectInputA* directInput = nullptr;
    IDirectInputDeviceA* keyboard = nullptr;
    IDirectInputDeviceA* mouse = nullptr;
    IDirectInputDevice2A* joysticks[kMaxJoysticks] = {};
    char joystickNames[kMaxJoysticks][kJoystickNameSize];
    std::uint8_t keyState[256] = {};
    void* window = nullptr;
    std::uint8_t pointerVisible = 0;
    std::int32_t mouseLevel = 0;
    std::int32_t joystickCount = 0;
    std::uint8_t mouseRefresh = 1;
    std::int16_t cachedMove[3] = {};
    std::uint16_t keyTable[256];
    // The clock's millisecond and the window's message count at the last
    // reading of the keyboard.
    double lastPollMillisecond = -1;
    std::uint32_t lastPollMessages = 0;

private:
    void MovementFromCursor(MouseSample& sample);
    void MoveCursorToMouse();
};
