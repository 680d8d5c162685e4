// The seam between the GP2X input code and the F200's touch screen: the
// console build uses "/dev/touchscreen/wm97xx", consolesim/ a queue of events.
#pragma once

#include <sys/types.h>

#include <cstddef>

// Opened read-only without a controlling terminal: a handle, or -1 with errno.
int OpenTouchScreenDevice();
// Like read(2): the bytes of one event record, or -1 with errno set.
ssize_t ReadTouchScreenDevice(int handle, void* buffer, std::size_t size);
void CloseTouchScreenDevice(int handle);
