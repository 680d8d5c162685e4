// The records that every platform's input device fills for the command layer.
#pragma once

#include <cstdint>

// Buttons 1 to 3 (0 = up), the movement since the last refresh and the
// wheel direction (-1, 0, 1).
struct MouseSample {
    std::int16_t button1;
    std::int16_t button2;
    std::int16_t button3;
    std::int16_t moveX;
    std::int16_t moveY;
    std::int16_t wheel;
};

// The DirectInput joystick state layout (80 bytes).
struct JoystickState {
    std::int32_t x, y, z;
    std::int32_t rotX, rotY, rotZ;
    std::int32_t sliders[2];
    std::uint32_t hats[4];
    std::uint8_t buttons[32];
};
static_assert(sizeof(JoystickState) == 80, "JoystickState must keep the DirectInput layout");

// What a joystick that cannot be read reports: axes in the middle, every hat
// centred, no button. (All zero would be a hat pointing up.)
constexpr std::uint32_t kHatCentred = 0xFFFFFFFFu;
constexpr JoystickState kIdleJoystick = {
    0, 0, 0, 0, 0, 0, {0, 0}, {kHatCentred, kHatCentred, kHatCentred, kHatCentred}, {}};
