// The handheld programs' clock over the hardware microsecond timer: the
// millisecond values are RtNumber (float) values, held in the shared clock's
// double results. Before the screen starts the timer and after it stops it,
// the clock stands still and sleeps wait in the operating system.
#include <algorithm>
#include <chrono>
#include <thread>

#include "handheld/MicroTimer.h"
#include "runtime/Timer.h"

double EngineStartTime = 0;

namespace {

bool g_baseTaken = false;
std::uint64_t g_base = 0;

// The longest wait of a stopped clock, as the desktop sleep bounds it.
constexpr double kLongestStoppedWait = 4294967294.0;

}  // namespace

void InitTimer() {}

double GetRawMilliseconds() {
    const std::uint64_t now = ReadMicroTimer();
    if (!g_baseTaken) {
        g_baseTaken = MicroTimerStarted();
        g_base = now;
    }
    return static_cast<RtNumber>(now - g_base) / RtNumber(1000);
}

double GetElapsedMilliseconds() {
    return static_cast<RtNumber>(static_cast<RtNumber>(GetRawMilliseconds()) - static_cast<RtNumber>(EngineStartTime));
}

void SleepMilliseconds(RtNumber ms) {
    if (!MicroTimerStarted()) {
        if (!(ms > 0)) return;
        const double wait = std::min(double{ms}, kLongestStoppedWait);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
        return;
    }
    const RtNumber target = static_cast<RtNumber>(GetElapsedMilliseconds()) + ms;
    while (static_cast<RtNumber>(GetElapsedMilliseconds()) < target) {
    }
}
