// The platform's clock under Timer, implemented once per platform.
#pragma once

// The clock chosen by InitTimer, in milliseconds from the platform's own
// base: the high-resolution counter with a fraction, or the whole-millisecond
// tick count.
double ReadClockMilliseconds();
