// The handheld programs' clock over the hardware microsecond timer: the
// millisecond values are RtNumber (float) values, held in the shared clock's
// double results. Before the screen starts the timer and after it stops it,
// the clock stands still and sleeps wait in the operating system.
#include <algorithm>
#include <chrono>
#include <thread>

#include "handheld/wiz/MicroTimer.h"
#include "runtime/Timer.h"

double EngineStartTime = 0;

namespace {

// The first reading of the timer; 0 while not taken.
std::uint32_t g_base = 0;
// The timer's 32-bit difference from the base falls back to about 0 every
// 2^32 microseconds; counted on in 64 bits, the clock never goes back.
std::uint32_t g_lastDifference = 0;
std::uint64_t g_passedSpans = 0;

// The longest wait of a stopped clock, as the desktop sleep bounds it.
constexpr double kLongestStoppedWait = 4294967294.0;

}  // namespace

void InitTimer() {}

double GetRawMilliseconds() {
    if (g_base == 0) {
        g_base = ReadMicroTimer();
        g_lastDifference = 0;
    }
    const std::uint32_t difference = ReadMicroTimer() - g_base;
    if (difference < g_lastDifference) g_passedSpans += std::uint64_t{1} << 32;
    g_lastDifference = difference;
    return static_cast<RtNumber>(g_passedSpans + difference) / RtNumber(1000);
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
    // Summed in double: a float sum rounds to the nearest float, which can lie
    // below the elapsed time plus ms, and the wait would end early.
    const double target = static_cast<double>(static_cast<RtNumber>(GetElapsedMilliseconds())) + ms;
    while (static_cast<RtNumber>(GetElapsedMilliseconds()) < target) {
    }
}
