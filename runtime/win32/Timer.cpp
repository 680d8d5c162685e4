// The Windows clock: the performance counter, or the tick count without one.
#include "runtime/Timer.h"

#include <windows.h>

namespace {

// 1 while the performance counter is in use, 0 for the tick count.
int g_useCounter = 0;
// Performance-counter counts per second.
double g_counterFrequency = 0;
// The first reading of the process; 0 until it is taken.
double g_base = 0;

double ReadMilliseconds() {
    if (g_useCounter) {
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        return static_cast<double>(counter.QuadPart) * 1000.0 / g_counterFrequency;
    }
    return static_cast<double>(GetTickCount());
}

}  // namespace

void InitTimer() {
    g_useCounter = 0;
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        g_useCounter = 1;
        g_counterFrequency = static_cast<double>(frequency.QuadPart);
    }
}

double GetRawMilliseconds() {
    const double ms = ReadMilliseconds();
    if (g_base == 0) {
        g_base = ms;
        return 0;
    }
    return ms - g_base;
}

void SleepMilliseconds(RtNumber ms) { Sleep(SleepDuration(ms)); }
