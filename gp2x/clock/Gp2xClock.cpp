// The GP2X program's clock over the system's wall clock, in single
// precision: milliseconds since the whole second of the first reading. The
// sleep is a busy wait on that clock.
#include <sys/time.h>

#include "runtime/Timer.h"

double EngineStartTime = 0;

namespace {

long g_baseSecond = 0;

}  // namespace

void InitTimer() {}

double GetRawMilliseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    if (g_baseSecond == 0) g_baseSecond = now.tv_sec;
    const float seconds = static_cast<float>(now.tv_sec - g_baseSecond) * 1000.0f;
    return seconds + static_cast<float>(now.tv_usec) * 0.001f;
}

double GetElapsedMilliseconds() {
    return static_cast<float>(GetRawMilliseconds()) - static_cast<float>(EngineStartTime);
}

void SleepMilliseconds(RtNumber ms) {
    const float target = static_cast<float>(GetElapsedMilliseconds()) + static_cast<float>(ms);
    while (target > static_cast<float>(GetElapsedMilliseconds())) {
    }
}
