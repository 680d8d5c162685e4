// The handheld frame end's pieces: the program-ending events, the operating
// system's sleep and the wait for the next frame time, whose clock comes from
// the caller so that a test can drive it.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "gfx2d/FramePacer.h"

// While 1, holding buttons 7 and 8 together ends the program at the frame end.
extern std::uint8_t EscapeAllowed;

// 1 for a quit event or an Escape key-down event, else 0.
int IsQuitEvent(const SDL_Event& event);

// One nanosleep, not resumed when a signal cuts it short.
int SystemSleep(std::uint32_t ms);

// Waits until at most 1 ms remains to `due`, asking clock.QuitPending()
// (which empties the event queue) before every clock.Now() and sleeping with
// clock.Sleep(ms) while more than 7 ms remain. A quit returns false and
// leaves `due` alone; otherwise `due` moves on by whole periods (when the
// period is above 0) and the result is true.
template <typename Clock>
bool WaitForFrameTime(double& due, double period, Clock& clock) {
    double now;
    for (;;) {
        if (clock.QuitPending()) return false;
        now = clock.Now();
        const FramePacer::WaitStep step = FramePacer::NextStep(due - now);
        if (step.kind == FramePacer::WaitStep::kDone) break;
        if (step.kind == FramePacer::WaitStep::kSleep) clock.Sleep(step.sleepMs);
    }
    if (period > 0) due = FramePacer::NextDueTime(due, period, now);
    return true;
}
