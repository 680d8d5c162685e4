// The F200's touch screen as the GP2X input device uses it: the device, its
// calibration and the filtered pointer, one for the whole program.
#pragma once

#include <cstdint>

#include "gfx2d/InputRecords.h"

// Opens the device and reads "/etc/pointercal" (the defaults stay without
// it): the handle, or -1 after "touchscreen device not present" on the
// standard output (the F100).
int OpenTouchScreen();
// Closes a handle of 0 or more.
void CloseTouchScreen(int handle);
// One filtered reading at the wall clock's millisecond (see TouchFilter.h);
// handle below 0: no touch screen.
int PollTouchScreen(int handle, std::int32_t& pointerX, std::int32_t& pointerY, MouseSample& out);
