// The GP2X's battery charge: the battery device's voltage reading, or the
// coarse level of the analogue converter when that device is missing.
#pragma once

#include <cstdint>

// 0 to 100.
std::int32_t ReadBatteryLevel();
