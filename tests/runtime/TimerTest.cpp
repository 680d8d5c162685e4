// The clock: the first reading, monotonic fractional readings, the sleep and its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/Timer.h"

namespace {

// Runs in a freshly started copy of the test program, where it makes the first
// reading of the process.
TEST(TimerDeathTest, FirstReadingOfTheProcessIsZero) {
    // A child that was merely forked would inherit whatever clock state earlier tests left; this
    // style starts the binary again, so InitTimer really is the first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The readings exist only in the child, so its verdict comes back as the exit code.
    EXPECT_EXIT(
        {
            InitTimer();
            const double first = GetRawMilliseconds();
            std::exit(first == 0 && GetRawMilliseconds() >= 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Timer, ReadingsRiseWithFractions) {
    InitTimer();
    double previous = GetRawMilliseconds();
    bool sawFraction = false;
    // The loop ends at the first fractional reading; the bound keeps a clock of whole milliseconds
    // from looping for ever.
    for (int i = 0; i < 1000000 && !sawFraction; ++i) {
        const double now = GetRawMilliseconds();
        ASSERT_GE(now, previous);
        sawFraction = now != std::floor(now);
        previous = now;
    }
    EXPECT_TRUE(sawFraction) << "the high-resolution counter keeps fractions of a millisecond";
}

TEST(Timer, ElapsedCountsFromEngineStart) {
    InitTimer();
    // EngineStartTime is a shared global. At 0 the elapsed time is a raw reading, so the raw
    // readings before and after must enclose it.
    EngineStartTime = 0;
    const double before = GetRawMilliseconds();
    double elapsed = GetElapsedMilliseconds();
    EXPECT_GE(elapsed, before) << "equals the raw reading while the start time is 0";
    EXPECT_LE(elapsed, GetRawMilliseconds());

    EngineStartTime = GetRawMilliseconds();
    elapsed = GetElapsedMilliseconds();
    EXPECT_GE(elapsed, 0);
    EXPECT_LE(elapsed, GetRawMilliseconds() - EngineStartTime);
    // Put back to 0 so that later tests in this process don't inherit a shifted start.
    EngineStartTime = 0;
}

TEST(Timer, SleepWaitsAtLeastTheWholeMilliseconds) {
    InitTimer();
    const double before = GetRawMilliseconds();
    // The fraction is dropped, 20.9 becoming 20, so only 20 ms can be demanded below.
    SleepMilliseconds(static_cast<RtNumber>(20.9));
    EXPECT_GE(GetRawMilliseconds() - before, 20.0);
    SleepMilliseconds(0);
    SleepMilliseconds(-1);
}

// The conversion truncates toward zero, turns negatives and NaN into 0, and caps large values:
// 1e12 exceeds 32 bits and becomes 0xFFFFFFFE, one below the largest value.
TEST(Timer, SleepDurationBounds) {
    const struct {
        double ms;
        std::uint32_t expected;
    } cases[] = {
        {20.9, 20},
        {1, 1},
        {0.99, 0},
        {0, 0},
        {-0.5, 0},
        {-1, 0},
        {-1e12, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {65536, 65536},
        {1e12, 0xFFFFFFFEu},
        {std::numeric_limits<double>::infinity(), 0xFFFFFFFEu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SleepDuration(static_cast<RtNumber>(c.ms)), c.expected) << c.ms;
    }
}

}  // namespace
