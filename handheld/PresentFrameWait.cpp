// The display device's frame end: show the frame, start the next one's
// background and wait for its time, reading SDL's events meanwhile.
#include "handheld/PresentFrameWait.h"

#include <ctime>

#include "handheld/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "runtime/Timer.h"

namespace {

// Takes every pending event; true at the first that ends the program.
bool TakeEventsUntilQuit() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (IsQuitEvent(event) != 0) return true;
    }
    return false;
}

struct SystemClock {
    bool QuitPending() { return TakeEventsUntilQuit(); }
    double Now() { return GetRawMilliseconds(); }
    void Sleep(std::uint32_t ms) { SystemSleep(ms); }
};

}  // namespace

int IsQuitEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return 1;
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE ? 1 : 0;
}

int SystemSleep(std::uint32_t ms) {
    const timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    return nanosleep(&request, nullptr);
}

int OpenGLCorvane::PumpMessages(void*) { return TakeEventsUntilQuit() ? 0 : 1; }

int OpenGLCorvane::SwapAndLimitFrame(void*) {
    EndOffscreenDrawing();
    TheScreen.Present();
    if (layers[0].height != 0) {
        layers[0].CopyToScreen();
    } else {
        TheScreen.Clear();
    }
    TheScreen.ClearDepth();
    double due = nextFrameTime;
    SystemClock clock;
    if (!WaitForFrameTime(due, framePeriod, clock)) return 0;
    nextFrameTime = static_cast<RtNumber>(due);
    return 1;
}
