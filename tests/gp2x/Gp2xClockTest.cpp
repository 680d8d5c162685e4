// The GP2X clock against the system's wall clock read around each reading.
#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "runtime/Timer.h"

namespace {

double WallMilliseconds(long baseSecond) {
    timeval now{};
    gettimeofday(&now, nullptr);
    return double(now.tv_sec - baseSecond) * 1000.0 + double(now.tv_usec) / 1000.0;
}

long WallSecond() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return now.tv_sec;
}

// The first reading counts from the whole second it falls in, and later ones
// follow the wall clock (single precision: within a hundredth of a millisecond
// this close to the base). Runs in a freshly started copy of the test program,
// where it makes the first reading of the process; it starts early in a second,
// so that no second boundary passes during that reading.
TEST(Gp2xClockDeathTest, ReadingsCountFromTheFirstReadingsWholeSecond) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            timeval now{};
            gettimeofday(&now, nullptr);
            if (now.tv_usec > 900000) usleep(useconds_t(1000000 - now.tv_usec));
            const long secondBefore = WallSecond();
            const double first = GetRawMilliseconds();
            bool sound = WallSecond() == secondBefore && first >= 0.0 && first < 1000.0;
            std::fprintf(stderr, "first %g\n", first);
            for (int i = 0; i < 3; ++i) {
                SleepMilliseconds(150);
                const double before = WallMilliseconds(secondBefore);
                const double reading = GetRawMilliseconds();
                const double after = WallMilliseconds(secondBefore);
                sound = sound && reading >= before - 0.01 && reading <= after + 0.01;
                std::fprintf(stderr, "%g <= %g <= %g\n", before, reading, after);
            }
            std::exit(sound ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Gp2xClock, ElapsedTimeIsCountedFromTheEngineStart) {
    EngineStartTime = GetRawMilliseconds();
    const double elapsed = GetElapsedMilliseconds();
    EXPECT_GE(elapsed, 0.0);
    EXPECT_LT(elapsed, 100.0);
    EngineStartTime = 0;
}

TEST(Gp2xClock, SleepsLastTheirTimeAndNoneForNothing) {
    const float times[] = {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), 1.5f, 20.0f};
    for (const float ms : times) {
        const double before = GetElapsedMilliseconds();
        SleepMilliseconds(ms);
        const double after = GetElapsedMilliseconds();
        if (ms > 0) {
            EXPECT_GE(after - before, double(ms) - 0.001) << ms;
        }
    }
}

}  // namespace
