// The handheld clock over the stand-in's microsecond timer, which follows the
// monotonic clock: wraps of the counter, runs past 71 minutes, sleeps, and a
// clock read while the screen is closed.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <limits>

#include "ScreenFixture.h"
#include "handheld/MicroTimer.h"
#include "handheld/WizRegisters.h"
#include "runtime/Timer.h"

namespace {

using qvxtest::OpenScreen;

double MonotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void SpinMicroseconds(double us) {
    const double end = MonotonicMicroseconds() + us;
    while (MonotonicMicroseconds() < end) {
    }
}

// The timer's count across a wrap advances by the real time between the two
// readings: bracketed by the monotonic clock read around each of them.
TEST_F(OpenScreen, ACounterWrapDropsNoTicks) {
    SimSetTimerCounter(0xFFFFFFFFu - 3000);  // 3 ms before the wrap
    const double before0 = MonotonicMicroseconds();
    const std::uint64_t first = ReadMicroTimer();
    const double after0 = MonotonicMicroseconds();
    SpinMicroseconds(8000);
    const double before1 = MonotonicMicroseconds();
    const std::uint64_t second = ReadMicroTimer();
    const double after1 = MonotonicMicroseconds();
    ASSERT_LT(SimRegisterWord(kTimerCounter), 0x80000000u) << "the counter did not wrap";
    const double counted = double(second - first);
    EXPECT_GE(counted, before1 - after0 - 1);
    EXPECT_LE(counted, after1 - before0 + 1);
}

// Jumps of the counter add up past 2^32 microseconds; the millisecond clock
// keeps rising.
TEST_F(OpenScreen, TheClockKeepsRisingPast71Minutes) {
    double last = GetRawMilliseconds();
    const std::uint32_t settings[] = {0x40000000u, 0x80000000u, 0xC0000000u, 0xFFFFF000u, 0x00001000u,
                                      0x40000000u, 0x80000000u, 0xFFFFFF00u};
    for (const std::uint32_t counter : settings) {
        SimSetTimerCounter(counter);
        const double now = GetRawMilliseconds();
        EXPECT_GE(now, last) << std::hex << counter;
        last = now;
    }
    SpinMicroseconds(1000);  // the last setting wraps
    EXPECT_GE(GetRawMilliseconds(), last);
    EXPECT_GT(last, 1.5 * 4294967.296);
}

TEST_F(OpenScreen, MillisecondsFollowTheTimer) {
    const double a = GetRawMilliseconds();
    SpinMicroseconds(5000);
    const double b = GetRawMilliseconds();
    EXPECT_GE(b - a, 4.5);
    EXPECT_EQ(b, double(static_cast<float>(b))) << "the clock is a float value";
    EngineStartTime = b;
    EXPECT_LT(GetElapsedMilliseconds(), 2);
    EngineStartTime = 0;
}

// After the jumps of the other tests the float clock may step by more than 1 ms.
TEST_F(OpenScreen, SleepWaitsOnTheClock) {
    const double start = MonotonicMicroseconds();
    const double before = GetRawMilliseconds();
    SleepMilliseconds(5);
    const double step = std::nextafter(float(before), INFINITY) - float(before);
    EXPECT_GE(GetRawMilliseconds() - before, 5);
    EXPECT_GE(MonotonicMicroseconds() - start, (5 - step) * 1000 - 100);
}

// These end at once: a test that hangs here fails by its time-out.
TEST_F(OpenScreen, SleepsOfNothingEndAtOnce) {
    for (const float ms : {0.0f, -1.0f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity()}) {
        SleepMilliseconds(ms);
    }
}

// With the screen closed no register exists: the stand-in aborts on any
// register access, the clock stands still and a sleep waits in the system.
TEST(ClosedClock, TouchesNoRegister) {
    TheScreen.Close();
    const double a = GetRawMilliseconds();
    const double start = MonotonicMicroseconds();
    SleepMilliseconds(3);
    EXPECT_GE(MonotonicMicroseconds() - start, 2900);
    EXPECT_EQ(GetRawMilliseconds(), a);
    for (const float ms : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) SleepMilliseconds(ms);
}

}  // namespace
