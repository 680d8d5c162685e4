// What the desktop stand-in for the console lets a test or the desktop
// presenter see and steer: the timer's counter, the framebuffer and its panel
// direction, and device steps made to fail.
#pragma once

#include <cstdint>
#include <vector>

enum class SimDeviceStep { None, RegisterOpen, RegisterMap, FramebufferOpen, FramebufferMap };

// Every later attempt of that step fails (errno ENODEV for an open, ENOMEM
// for a map) until None is set.
void SimFailDeviceStep(SimDeviceStep step);

// The counter holds microseconds and goes on from the value set, following
// the monotonic clock while the timer runs.
void SimSetTimerCounter(std::uint32_t microseconds);
// The stored word of a register, as the last write or latch left it.
std::uint32_t SimRegisterWord(std::uint32_t offset);
bool SimRegistersMapped();

// One access to a register of the timer (0x1980 to 0x19C4): a write with the
// value written, or a read with the value it gave.
struct SimRegisterAccess {
    bool write;
    std::uint32_t offset;
    std::uint32_t value;
    bool operator==(const SimRegisterAccess&) const = default;
};
// Recording starts empty when turned on and keeps every timer access until
// turned off; off at program load.
void SimRecordTimerAccesses(bool on);
const std::vector<SimRegisterAccess>& SimTimerAccesses();

// The 240 x 320 portrait picture (or 320 x 240 in landscape order) that the
// program presented; all zero until then.
const std::uint16_t* SimFramebufferPixels();
bool SimFramebufferMapped();
// The last panel direction requested; landscape at program load.
std::uint32_t SimPanelDirection();
