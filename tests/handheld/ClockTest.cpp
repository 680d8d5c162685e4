// The handheld clock over the stand-in's microsecond timer, which follows the
// monotonic clock: the timer's registers, wraps of the counter, the clock
// base, runs past 71 minutes, sleeps, and a clock read while the screen is
// closed.
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "ScreenFixture.h"
#include "handheld/ConsoleHardware.h"
#include "handheld/wiz/MicroTimer.h"
#include "handheld/wiz/WizRegisters.h"
#include "runtime/Timer.h"

namespace {

using qvxtest::OpenScreen;

double FloatStep(double value) { return std::nextafter(float(value), INFINITY) - float(value); }

// How much of the time between two readings near this one rounding can hide:
// the clock rounds the timer's microseconds to a float, then its milliseconds.
double ClockStep(double reading) { return FloatStep(reading * 1000) / 1000 + FloatStep(reading); }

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

constexpr bool kWrite = true;
constexpr bool kRead = false;

// The timer's registers as the screen opens, as the count is read and as
// the screen closes, in the console's order and nothing else.
TEST(MicroTimer, RegisterSequences) {
    SimFailDeviceStep(SimDeviceStep::None);
    SimRecordTimerAccesses(true);
    ASSERT_TRUE(TheScreen.Open(320, 240, 0));
    EXPECT_EQ(SimTimerAccesses(),
              (std::vector<SimRegisterAccess>{
                  {kWrite, 0x19C4, 0x922}, {kWrite, 0x19C0, 0x0C}, {kWrite, 0x1988, 0x6B}}));
    SimRecordTimerAccesses(true);
    const std::uint32_t count = ReadMicroTimer();
    ASSERT_EQ(SimTimerAccesses().size(), 2u);
    const std::uint32_t latched = SimTimerAccesses()[1].value;
    EXPECT_EQ(SimTimerAccesses(),
              (std::vector<SimRegisterAccess>{{kWrite, 0x1988, 0x4B}, {kRead, 0x1980, latched}}));
    SimRecordTimerAccesses(true);
    TheScreen.Close();
    EXPECT_EQ(SimTimerAccesses(), (std::vector<SimRegisterAccess>{{kWrite, 0x19C0, 0x0C},
                                                                  {kWrite, 0x1988, 0x23},
                                                                  {kWrite, 0x1980, 0},
                                                                  {kWrite, 0x19C0, 0},
                                                                  {kWrite, 0x19C4, 0}}));
    SimRecordTimerAccesses(true);
    EXPECT_EQ(ReadMicroTimer(), count) << "a stopped timer keeps its count";
    EXPECT_TRUE(SimTimerAccesses().empty());
    SimRecordTimerAccesses(false);
}

// At a wrap of the counter (a reading below the previous one) the count goes
// on from the previous reading by the new reading.
TEST_F(OpenScreen, AtAWrapTheCountGoesOnFromThePreviousReading) {
    SimSetTimerCounter(0xFFFFF000u);
    const std::uint32_t first = ReadMicroTimer();
    SimSetTimerCounter(0x100);
    const std::uint32_t second = ReadMicroTimer();
    const std::uint32_t afterWrap = SimRegisterWord(0x1980);
    EXPECT_EQ(second - first, afterWrap);
    const std::uint32_t third = ReadMicroTimer();
    EXPECT_EQ(third - second, SimRegisterWord(0x1980) - afterWrap);
}

// A first reading of 0 takes no clock base; the next reading takes it. Run
// in a fresh process, where no base is taken yet.
TEST(ClockDeathTest, AFirstReadingOf0TakesNoBase) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!TheScreen.Open(320, 240, 0)) _exit(2);
            WriteRegister32(0x1988, 0x23);  // the counter stands still
            SimSetTimerCounter(0);
            const double atZero = GetRawMilliseconds();
            SimSetTimerCounter(5000);
            const double atBase = GetRawMilliseconds();
            SimSetTimerCounter(8000);
            const double later = GetRawMilliseconds();
            std::fprintf(stderr, "%g %g %g\n", atZero, atBase, later);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "^0 0 3\n$");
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

// After the jumps of the other tests the readings may step by a millisecond or more.
TEST_F(OpenScreen, MillisecondsFollowTheTimer) {
    const double a = GetRawMilliseconds();
    SpinMicroseconds(5000);
    const double b = GetRawMilliseconds();
    const double step = ClockStep(a);
    EXPECT_GE(b - a, 5 - std::max(step, 0.5));
    EXPECT_EQ(b, double(static_cast<float>(b))) << "the clock is a float value";
    EngineStartTime = b;
    EXPECT_LT(GetElapsedMilliseconds(), 2);
    EngineStartTime = 0;
}

// After the jumps of the other tests the float clock may step by 1 ms or more.
TEST_F(OpenScreen, SleepWaitsOnTheClock) {
    const double start = MonotonicMicroseconds();
    const double before = GetRawMilliseconds();
    SleepMilliseconds(5);
    const double step = ClockStep(before);
    EXPECT_GE(GetRawMilliseconds() - before, 5);
    EXPECT_GE(MonotonicMicroseconds() - start, (5 - step) * 1000 - 100);
}

// These end at once: each reads the timer's count no more than twice, for
// its end and to see that it is there, and never waits on it.
TEST_F(OpenScreen, SleepsOfNothingEndAtOnce) {
    GetRawMilliseconds();
    for (const float ms : {0.0f, -1.0f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity()}) {
        SimRecordTimerAccesses(true);
        SleepMilliseconds(ms);
        const auto& accesses = SimTimerAccesses();
        const auto readings = std::count_if(accesses.begin(), accesses.end(), [](const SimRegisterAccess& access) {
            return access.write == kRead && access.offset == 0x1980;
        });
        EXPECT_LE(readings, 2) << ms;
    }
    SimRecordTimerAccesses(false);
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
