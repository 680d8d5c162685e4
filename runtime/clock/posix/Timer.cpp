// The POSIX clock: CLOCK_MONOTONIC in nanoseconds as the high-resolution
// counter, or in whole milliseconds as the tick count before InitTimer.
#include "runtime/Timer.h"
#include "runtime/clock/TimerClock.h"

#include <cerrno>

#include <sched.h>
#include <time.h>

namespace {

constexpr double kNanosecondsPerSecond = 1e9;

// 1 while the nanosecond counter is in use, 0 for the tick count.
int g_useCounter = 0;
// Counter counts per second.
double g_counterFrequency = 0;

}  // namespace

double ReadClockMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (g_useCounter) {
        return static_cast<double>(nanoseconds) * 1000.0 / g_counterFrequency;
    }
    return static_cast<double>(nanoseconds / 1000000LL);
}

void InitTimer() {
    g_useCounter = 0;
    timespec resolution{};
    if (clock_getres(CLOCK_MONOTONIC, &resolution) == 0) {
        g_useCounter = 1;
        g_counterFrequency = kNanosecondsPerSecond;
    }
}

void SleepMilliseconds(RtNumber ms) {
    const std::uint32_t wait = SleepDuration(ms);
    if (wait == 0) {
        sched_yield();
        return;
    }
    timespec remaining{static_cast<time_t>(wait / 1000), static_cast<long>(wait % 1000) * 1000000L};
    // A signal cuts the sleep short; sleep on for the rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
