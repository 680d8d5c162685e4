// The seam between the input device and the console's buttons and touch
// screen. The console build reads "/dev/GPIO" and SDL's mouse; consolesim/
// stands in for both on a desktop.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "handheld/buttons/PointerFilter.h"

// The button device opened for reading and writing, non-blocking: a handle,
// or -1 with errno set.
int OpenButtonDevice();
// Like read(2): the bytes read, or -1 with errno set.
ssize_t ReadButtonDevice(int handle, void* buffer, std::size_t size);
void CloseButtonDevice(int handle);

// The platform's events pumped, then the touch screen's press and its
// position in screen pixels.
PointerReading ReadTouchScreen();
