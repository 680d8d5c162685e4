// The console's identity number, 24 bytes in the EEPROM on the SoC's I2C bus.
#pragma once

#include <cstdint>

constexpr int kDeviceIdBytes = 24;

// Fills out (at least 25 bytes) with the zero-ended text of the bytes read;
// true when all 24 came. False at once, out[0] = 0, while the SoC registers
// are not mapped.
bool ReadDeviceId(std::uint8_t* out);
// The controller reports its byte done within the poll limit.
bool WaitI2cTransfer();
