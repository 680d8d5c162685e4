// The Windows clock: the performance counter, or the tick count without one.
#include "runtime/Timer.h"
#include "runtime/clock/TimerClock.h"

#include <windows.h>

namespace {

// 1 while the performance counter is in use, 0 for the tick count.
int g_useCounter = 0;
// Performance-counter counts per second.
double g_counterFrequency = 0;

}  // namespace

double ReadClockMilliseconds() {
    if (g_useCounter) {
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        return static_cast<double>(counter.QuadPart) * 1000.0 / g_counterFrequency;
    }
    return static_cast<double>(GetTickCount());
}

void InitTimer() {
    g_useCounter = 0;
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        g_useCounter = 1;
        g_counterFrequency = static_cast<double>(frequency.QuadPart);
    }
}

void SleepMilliseconds(RtNumber ms) { Sleep(SleepDuration(ms)); }
