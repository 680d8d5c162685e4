// The display device's fields that the shared command layer reads: both
// display devices (win32/OpenGLCorvane.h, handheld/OpenGLCorvane.h) hold this
// record, and each sets the fields its own way.
#pragma once

#include <cstdint>

#include "gfx2d/DisplayDeviceTypes.h"

struct DisplayDeviceState {
    SpriteSlot* sprites = nullptr;  // kSpriteSlotCount slots, the device's own
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t fullscreen = 0;
    std::int32_t viewportX = 0;
    std::int32_t viewportY = 0;
    std::int32_t viewportWidth = 0;
    std::int32_t viewportHeight = 0;
    std::int32_t rotated = 0;  // width and height swap while set; no device sets it yet
    std::uint32_t spriteKeyColour = 0x8000ff;
};
