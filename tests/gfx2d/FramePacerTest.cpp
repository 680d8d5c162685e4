// The frame schedule's decisions, driven by a clock that the test controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx2d/FramePacer.h"

namespace {

constexpr double kPeriod60 = 1000.0 / 60.0;

struct StepCase {
    double remaining;
    FramePacer::WaitStep::Kind kind;
    std::uint32_t sleepMs;
};

TEST(FramePacerTest, StepForRemainingTime) {
    const StepCase cases[] = {
        {16.6, FramePacer::WaitStep::kSleep, 13},  // remaining less 3, truncated
        {7.9, FramePacer::WaitStep::kSleep, 4},
        {7.0, FramePacer::WaitStep::kShortWait, 0},  // 7 itself is waited out in short steps
        {1.01, FramePacer::WaitStep::kShortWait, 0},
        {1.0, FramePacer::WaitStep::kDone, 0},
        {-40.0, FramePacer::WaitStep::kDone, 0},
    };
    for (const StepCase& c : cases) {
        const FramePacer::WaitStep step = FramePacer::NextStep(c.remaining);
        EXPECT_EQ(step.kind, c.kind) << "remaining " << c.remaining;
        EXPECT_EQ(step.sleepMs, c.sleepMs) << "remaining " << c.remaining;
    }
}

struct DueCase {
    double lateBy;       // how long after its due time the wait finished
    double nextMinusDue;  // the next due time, counted from the old one
};

TEST(FramePacerTest, NextDueTimeKeepsTheGridThenRestarts) {
    const double due = 1000.0;
    const DueCase cases[] = {
        {0.0, kPeriod60},
        {5.0, kPeriod60},                 // late, but within the period
        {kPeriod60, kPeriod60},           // exactly on the next slot: not later than it
        {20.0, 2 * kPeriod60},            // one slot skipped
        {2 * kPeriod60, 2 * kPeriod60},
        {40.0, 40.0 + kPeriod60},         // restarted one period after the present
    };
    for (const DueCase& c : cases) {
        EXPECT_DOUBLE_EQ(FramePacer::NextDueTime(due, kPeriod60, due + c.lateBy), due + c.nextMinusDue)
            << "late by " << c.lateBy;
    }
}

// Time moves only when the code under test sleeps, waits a short step or pumps.
struct FakeClock {
    double now = 0;
    double pumpCost = 0.25;
    double oversleep = 0;
    double shortWaitCost = 0.5;
    std::vector<std::uint32_t> sleeps;
    int shortWaits = 0;
    int idles = 0;
    int readings = 0;

    void Idle() {
        ++idles;
        now += pumpCost;
    }
    double Now() {
        ++readings;
        return now;
    }
    void Sleep(std::uint32_t ms) {
        sleeps.push_back(ms);
        now += ms + oversleep;
    }
    void ShortWait() {
        ++shortWaits;
        now += shortWaitCost;
    }
};

TEST(FramePacerTest, SleepsWhileMoreThanSevenRemainThenWaitsInShortSteps) {
    FakeClock clock;
    const double now = FramePacer::WaitUntil(kPeriod60, clock);
    // 16.42 remain after the first pump: sleep 13; then 3.17 remain: short
    // steps (0.5 and a pump each) down to 0.92, the first reading of 1 or less.
    EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{13});
    EXPECT_EQ(clock.shortWaits, 3);
    EXPECT_NEAR(kPeriod60 - now, 0.92, 0.01);
    EXPECT_EQ(clock.idles, clock.readings);  // the pump runs before every reading
}

// A short step that overshoots the due time ends the wait at the next reading.
TEST(FramePacerTest, OvershotShortStepEndsTheWait) {
    FakeClock clock;
    clock.now = kPeriod60 - 3.0;
    clock.shortWaitCost = 4.0;
    const double now = FramePacer::WaitUntil(kPeriod60, clock);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.shortWaits, 1);
    EXPECT_GT(now, kPeriod60);
    EXPECT_EQ(clock.readings, 2);
}

TEST(FramePacerTest, OversleptWaitEndsWithoutAnotherSleep) {
    FakeClock clock;
    clock.oversleep = 9;
    const double now = FramePacer::WaitUntil(kPeriod60, clock);
    EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{13});
    EXPECT_GT(now, kPeriod60);
    EXPECT_EQ(clock.readings, 2);
}

TEST(FramePacerTest, LateFrameIsShownAtOnce) {
    FakeClock clock;
    clock.now = 100;
    EXPECT_DOUBLE_EQ(FramePacer::WaitUntil(50, clock), 100.25);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.readings, 1);
}

// Many frames on a clock whose pump costs nothing: the schedule keeps the
// period on average.
TEST(FramePacerTest, ScheduleHoldsThePeriodOverManyFrames) {
    FakeClock clock;
    clock.pumpCost = 0.01;
    double due = 0;
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        const double now = FramePacer::WaitUntil(due, clock);
        due = FramePacer::NextDueTime(due, kPeriod60, now);
    }
    EXPECT_NEAR(due, kFrames * kPeriod60, 1e-6);
}

}  // namespace
