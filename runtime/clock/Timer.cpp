// The platform-independent part of the clock: the base of the readings, the engine-relative
// time and the sleep bounds.
#include "runtime/Timer.h"

#include <cmath>

#include "runtime/clock/TimerClock.h"

double EngineStartTime = 0;

namespace {

// The first reading of the process; 0 until it is taken.
double g_base = 0;

}  // namespace

double GetRawMilliseconds() {
    const double ms = ReadClockMilliseconds();
    if (g_base == 0) {
        g_base = ms;
        return 0;
    }
    return ms - g_base;
}

double GetElapsedMilliseconds() { return GetRawMilliseconds() - EngineStartTime; }

std::uint32_t SleepDuration(RtNumber ms) {
    constexpr std::uint32_t kLongestWait = 0xFFFFFFFEu;
    const double whole = std::trunc(double{ms});
    if (!(whole > 0)) return 0;
    if (whole >= kLongestWait) return kLongestWait;
    return static_cast<std::uint32_t>(whole);
}
