// What the desktop stand-in for the GP2X hardware lets a test steer: the
// physical memory behind "/dev/mem", the MMU module's device and the EEPROM
// on the I2C bus.
#pragma once

#include <cstdint>

// Every later "/dev/mem" open fails (ENOENT) while set.
void SimGp2xFailMemoryOpen(bool fail);
// Every later mapping at that physical address fails; 0 lets all succeed.
void SimGp2xFailMapAt(std::uint32_t address);

enum class SimMmuHack { Present, LoadedOnSecondOpen, Missing };
void SimGp2xSetMmuHack(SimMmuHack state);

// The 24 identity bytes from EEPROM address 0x20; the device answers only
// the first `answered` bytes of a read and then stops acknowledging.
void SimGp2xSetEeprom(const std::uint8_t (&bytes)[24], int answered = 24);

// The stand-in's 32 MB of upper memory, physical 0x2000000 on.
std::uint8_t* SimGp2xUpperMemory();
// The stored value of a SoC register (16-bit, offset in the block).
std::uint16_t SimGp2xSocRegister(std::uint32_t offset);

// The F200's touch screen: opening fails (ENODEV) while it is absent (the
// F100); reads take queued events one at a time and, when none is queued,
// one of the pen source (while the pen is down, then one pen-up event), or
// fail (EAGAIN).
void SimGp2xSetTouchScreen(bool present);
// The pen source: true with the raw reading while the pen is down. The panel
// sets it to the desktop pointer in its window.
using SimGp2xPenSource = bool (*)(std::uint16_t& rawX, std::uint16_t& rawY);
void SimGp2xSetPenSource(SimGp2xPenSource source);
void SimGp2xQueueTouch(std::uint16_t pressure, std::uint16_t rawX, std::uint16_t rawY);
void SimGp2xClearTouchQueue();
int SimGp2xQueuedTouches();
// Reads of the touch screen device since the program started.
int SimGp2xTouchReads();

// While set, the blitter reports busy and runs nothing.
void SimGp2xSetBlitterStuck(bool stuck);
std::uint32_t SimGp2xBlitterRegister(std::uint32_t offset);
