// The frame schedule's decisions: how to wait for a frame's due time and when the next one is due.
//
// Platform-free: the clock, the sleep and the work done while waiting come
// from the caller, so a test can drive them.
#pragma once

#include <cstdint>

namespace FramePacer {

// Sleeping stops while this much or less remains; a sleep wakes this early.
inline constexpr double kSleepAbove = 7.0;
inline constexpr double kWakeEarly = 3.0;
// The wait ends once this much or less remains.
inline constexpr double kDoneAt = 1.0;

// kShortWait: the last milliseconds, waited out in short steps with the
// work of the wait running between them.
struct WaitStep {
    enum Kind { kSleep, kShortWait, kDone } kind;
    std::uint32_t sleepMs;  // for kSleep
};

// What the wait does with `remaining` milliseconds to the due time.
inline WaitStep NextStep(double remaining) {
    if (remaining > kSleepAbove) return {WaitStep::kSleep, static_cast<std::uint32_t>(remaining - kWakeEarly)};
    if (remaining > kDoneAt) return {WaitStep::kShortWait, 0};
    return {WaitStep::kDone, 0};
}

// The next due time after `due` for a frame end whose wait finished at `now`:
// one period on, a second when the frame is late, and one period after now
// when it is later still.
inline double NextDueTime(double due, double period, double now) {
    double next = due + period;
    if (now > next) next += period;
    if (now > next) next = now + period;
    return next;
}

// Waits until at most kDoneAt remains to `due`, calling clock.Idle() before
// every reading of clock.Now(), clock.Sleep(ms) for each sleep and
// clock.ShortWait() for each short step; returns the last reading.
template <typename Clock>
double WaitUntil(double due, Clock& clock) {
    for (;;) {
        clock.Idle();
        const double now = clock.Now();
        const WaitStep step = NextStep(due - now);
        if (step.kind == WaitStep::kDone) return now;
        if (step.kind == WaitStep::kSleep) clock.Sleep(step.sleepMs);
        if (step.kind == WaitStep::kShortWait) clock.ShortWait();
    }
}

}  // namespace FramePacer
