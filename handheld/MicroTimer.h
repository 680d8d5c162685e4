// The console's hardware microsecond timer in the register block.
#pragma once

#include <cstdint>

// Start and stop the timer; the software screen calls them when it opens and
// closes, while the register block is mapped.
void StartMicroTimer();
void StopMicroTimer();
bool MicroTimerStarted();
// Microseconds counted since the timer first started, extended to 64 bits
// across the 32-bit counter's wraps. While the timer is stopped no register
// is read and the last count is returned.
std::uint64_t ReadMicroTimer();
