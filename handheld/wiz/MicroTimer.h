// The console's hardware microsecond timer in the register block.
#pragma once

#include <cstdint>

// Start and stop the timer; the software screen calls them when it opens and
// closes, while the register block is mapped.
void StartMicroTimer();
void StopMicroTimer();
bool MicroTimerStarted();
// The counter latched and read, plus an offset that grows by the previous
// reading whenever a reading is below it (the counter wrapped): the count
// goes on from the previous reading, the ticks up to the wrap uncounted. The
// count is 32 bits wide and wraps itself. While the timer is stopped no
// register is read and the last count is returned.
std::uint32_t ReadMicroTimer();
