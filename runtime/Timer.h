// The runtime's clock and sleep: milliseconds as doubles, counted from the
// first reading of the process.
#pragma once

#include <cstdint>

#include "runtime/RtTypes.h"

// GetRawMilliseconds when start-up set up the frame clock; 0 before that.
extern double EngineStartTime;

// Chooses the high-resolution counter when the system has one, else the
// whole-millisecond tick count. Call once at start-up before any reading; the
// base of the readings is kept.
void InitTimer();
// Milliseconds since the first call of the process (which returns 0); with a
// fraction when the high-resolution counter is in use.
double GetRawMilliseconds();
// GetRawMilliseconds minus EngineStartTime.
double GetElapsedMilliseconds();
// Sleeps the calling thread for ms truncated toward zero; 0 gives up the rest
// of the time slice. See SleepDuration for the bounds.
void SleepMilliseconds(RtNumber ms);

// The whole milliseconds that SleepMilliseconds waits for ms: truncated toward
// zero, negative values and NaN give 0, and the largest wait stays finite
// (0xFFFFFFFE, as the system sleep takes 0xFFFFFFFF for "forever").
std::uint32_t SleepDuration(RtNumber ms);
