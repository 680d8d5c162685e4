// The platform-independent part of the clock: the engine-relative time and the sleep bounds.
#include "runtime/Timer.h"

#include <cmath>

double EngineStartTime = 0;

double GetElapsedMilliseconds() { return GetRawMilliseconds() - EngineStartTime; }

std::uint32_t SleepDuration(RtNumber ms) {
    constexpr std::uint32_t kLongestWait = 0xFFFFFFFEu;
    const double whole = std::trunc(double{ms});
    if (!(whole > 0)) return 0;
    if (whole >= kLongestWait) return kLongestWait;
    return static_cast<std::uint32_t>(whole);
}
