// The handheld frame end: the wait for the frame time on a scripted clock,
// the program-ending events, and PresentFrame on the console stand-in.
#include "gfx2d/PresentFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "DeviceFixture.h"
#include "consolesim/ConsoleInputSim.h"
#include "gfx2d/InputDevice.h"
#include "handheld/PresentFrameWait.h"

namespace {

// The frame end is tested from the inside out: first WaitForFrameTime on a scripted clock, then
// the event and sleep helpers, then the device and PresentFrame with simulated buttons and a real
// SDL queue. The wait takes the due time by reference and moves it on only when the frame
// completes. A quit makes the wait, the pump or the swap return false or 0, and PresentFrame then
// ends the process, which is why those cases run as death tests.
constexpr double kPeriod60 = 1000.0 / 60.0;

// A clock that moves only by sleeps and by a fixed step per reading; a quit
// can be made to arrive at a given pass.
struct ScriptedClock {
    // Passes count from 1, so the default of -1 is never reached and no quit arrives.
    bool QuitPending() { return ++passes == quitAtPass; }
    double Now() {
        const double now = time;
        // The step is added after the reading is taken, so the last value handed out is time -
        // stepPerReading. Without a step, an active wait would never see time pass and would not
        // end.
        time += stepPerReading;
        return now;
    }
    void Sleep(std::uint32_t ms) {
        sleeps.push_back(ms);
        time += ms;
    }
    double time = 0;
    double stepPerReading = 0.25;
    int quitAtPass = -1;
    int passes = 0;
    std::vector<std::uint32_t> sleeps;
};

TEST(FrameWait, SleepsAboveSevenThenWaitsActively) {
    struct Case {
        double workMs;
        std::vector<std::uint32_t> sleeps;
    };
    // From 0 ms the full 16.67 remain: less 3 that is 13.67, truncated to a sleep of 13.
    const Case cases[] = {
        {5.0, {8}},  // 11.67 remain: 8 ms asleep (less 3, truncated), then active
        {10.0, {}},  // 6.67 remain: active only
        {0.0, {13}},
    };
    for (const Case& c : cases) {
        ScriptedClock clock;
        clock.time = c.workMs;
        double due = kPeriod60;
        ASSERT_TRUE(WaitForFrameTime(due, kPeriod60, clock));
        EXPECT_EQ(clock.sleeps, c.sleeps) << c.workMs;
        // The wait ends at the first reading with 1 ms or less to go. Readings are 0.25 ms apart,
        // so what remains then lies above 0.75.
        const double lastRemaining = kPeriod60 - (clock.time - clock.stepPerReading);
        EXPECT_LE(lastRemaining, 1.0) << c.workMs;
        EXPECT_GT(lastRemaining, 1.0 - clock.stepPerReading) << c.workMs;
        // The next due time is counted from the old one and not from the clock, so small errors do
        // not add up.
        EXPECT_DOUBLE_EQ(due, 2 * kPeriod60) << c.workMs;
    }
}

TEST(FrameWait, ALateFrameSkipsABeatOrRestartsFromNow) {
    struct Case {
        double lateByPeriods;
        double nextAfterDue;  // in periods, or -1 for one period after now
    };
    // With due at 100, 1.5 periods late is 125, and the next beat still ahead is 133.33. Three
    // periods late is 150, where the schedule restarts at 166.67. Half a period late keeps the
    // normal beat at 116.67.
    for (const Case& c : {Case{1.5, 2.0}, Case{3.0, -1.0}, Case{0.5, 1.0}}) {
        ScriptedClock clock;
        const double due = 100.0;
        clock.time = due + c.lateByPeriods * kPeriod60;
        double next = due;
        ASSERT_TRUE(WaitForFrameTime(next, kPeriod60, clock));
        EXPECT_TRUE(clock.sleeps.empty());
        const double expected = c.nextAfterDue < 0 ? clock.time - clock.stepPerReading + kPeriod60
                                                   : due + c.nextAfterDue * kPeriod60;
        EXPECT_DOUBLE_EQ(next, expected) << c.lateByPeriods;
    }
}

TEST(FrameWait, AQuitEndsTheWaitAndKeepsTheSchedule) {
    for (int pass : {1, 2, 5}) {
        ScriptedClock clock;
        clock.quitAtPass = pass;
        double due = kPeriod60;
        EXPECT_FALSE(WaitForFrameTime(due, kPeriod60, clock)) << pass;
        // Exact equality is meant: a wait that was cut short must not touch the due time, however
        // many passes it made.
        EXPECT_EQ(due, kPeriod60);
        EXPECT_EQ(clock.passes, pass);
    }
}

TEST(FrameWait, ANonPositivePeriodLeavesTheScheduleAlone) {
    ScriptedClock clock;
    clock.time = 50;
    double due = 40;
    // The clock is already 10 ms past due, so this returns without waiting, and with no period
    // there is nothing to add.
    ASSERT_TRUE(WaitForFrameTime(due, 0.0, clock));
    EXPECT_EQ(due, 40);
}

TEST(FrameEvents, QuitAndEscapeEndTheProgram) {
    struct Case {
        Uint8 type;
        SDLKey key;
        int quits;
    };
    const Case cases[] = {
        {SDL_QUIT, SDLK_UNKNOWN, 1},   {SDL_KEYDOWN, SDLK_ESCAPE, 1},      {SDL_KEYUP, SDLK_ESCAPE, 0},
        {SDL_KEYDOWN, SDLK_RETURN, 0}, {SDL_MOUSEMOTION, SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        // SDL_Event is a union, so the key is written only for key events; in others it would
        // overwrite their own fields.
        if (c.type == SDL_KEYDOWN || c.type == SDL_KEYUP) event.key.keysym.sym = c.key;
        EXPECT_EQ(IsQuitEvent(event), c.quits) << int(c.type);
    }
}

TEST(FrameEvents, SystemSleepSplitsSecondsAndMilliseconds) {
    const auto start = std::chrono::steady_clock::now();
    // One second and 3 ms: if either part were lost, the lower bound below would fail. There is no
    // upper bound because a sleep may run over.
    EXPECT_EQ(SystemSleep(1003), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1003));
}

void PushEvent(Uint8 type, SDLKey key = SDLK_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

class FrameEnd : public qvxtest::OpenDevice {
protected:
    void SetUp() override {
        OpenDevice::SetUp();
        SimSetButtonDeviceMissing(false);
        SimSetButtonWord(0);
        input = std::make_unique<InputDevice>();
        input->Open(nullptr, nullptr, false);
        // A plain pointer to an object the fixture owns, so TearDown clears it before destroying
        // the input device.
        EngineInput = input.get();
        EscapeAllowed = 1;
        SDL_Event drain;
        // Empties the queue, so that each test meets only the events it pushes itself.
        while (SDL_PollEvent(&drain) != 0) {
        }
    }
    void TearDown() override {
        SimSetButtonWord(0);
        EscapeAllowed = 1;
        EngineInput = nullptr;
        input->Close();
        input.reset();
        OpenDevice::TearDown();
    }
    std::unique_ptr<InputDevice> input;
};

TEST_F(FrameEnd, PumpingStopsAtAQuitAndLeavesTheRestQueued) {
    PushEvent(SDL_KEYDOWN, SDLK_RETURN);
    PushEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    PushEvent(SDL_MOUSEMOTION);
    // The pump consumes Return and Escape and stops there, leaving the mouse event for the poll
    // below.
    EXPECT_EQ(device->PumpMessages(nullptr), 0);
    SDL_Event left;
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.type, SDL_MOUSEMOTION);
    // The poll above took the last event, and an empty queue lets the program go on.
    EXPECT_EQ(device->PumpMessages(nullptr), 1);
}

TEST_F(FrameEnd, AFrameEndShowsTheFrameAndMovesTheSchedule) {
    // One white pixel marks the frame: after the swap it must be in the simulated framebuffer and
    // gone from the drawing buffer.
    Pixel(0, 0) = 0xFFFF;
    const RtNumber due = device->nextFrameTime;
    ASSERT_EQ(device->SwapAndLimitFrame(nullptr), 1);
    EXPECT_GT(device->nextFrameTime, due);
    EXPECT_EQ(LitPixels(), 0) << "the next frame starts cleared";
    int shown = 0;
    for (int i = 0; i < 320 * 240; ++i) shown += SimFramebufferPixels()[i] == 0xFFFF;
    EXPECT_EQ(shown, 1);

    PushEvent(SDL_QUIT);
    // Read again because the completed frame above has moved the schedule.
    const RtNumber kept = device->nextFrameTime;
    EXPECT_EQ(device->SwapAndLimitFrame(nullptr), 0);
    EXPECT_EQ(device->nextFrameTime, kept);
}

TEST_F(FrameEnd, PresentFrameGoesOnWithoutTheEscapePair) {
    struct Case {
        std::uint32_t word;
        std::uint8_t allowed;
    };
    // Bits 16 and 17 form the escape pair. One of them alone does nothing, and both together do
    // nothing while EscapeAllowed is 0. Should PresentFrame end the program here, the whole test
    // process would end with it.
    for (const Case& c : {Case{1u << 16, 1}, Case{1u << 17, 1}, Case{(1u << 16) | (1u << 17), 0}}) {
        SimSetButtonWord(c.word);
        EscapeAllowed = c.allowed;
        PresentFrame();
        EXPECT_EQ(device->globalAlpha, 1.0f);
    }
}

using FrameEndDeathTest = FrameEnd;

// One quit, queued while the game drew its frame, is taken by the pump that
// runs before the wait: it ends the program as one during the wait does.
TEST_F(FrameEndDeathTest, AQuitBeforeTheFrameEndIsNotLost) {
    // The statement runs in a child process. std::exit(3) is reached only if PresentFrame returns,
    // so exit code 0 proves that PresentFrame ended the program itself.
    EXPECT_EXIT(
        {
            PushEvent(SDL_KEYDOWN, SDLK_ESCAPE);
            PresentFrame();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FrameEndDeathTest, TheEscapePairEndsTheProgram) {
    // Set before the child process runs its statement, so PresentFrame finds both buttons held
    // there.
    SimSetButtonWord((1u << 16) | (1u << 17));
    EXPECT_EXIT(
        {
            PresentFrame();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FrameEndDeathTest, AQuitEventEndsTheProgram) {
    // The event is pushed inside the child, so the parent's queue stays empty.
    EXPECT_EXIT(
        {
            PushEvent(SDL_QUIT);
            PresentFrame();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
