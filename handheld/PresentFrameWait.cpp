// The display device's frame end: show the frame, start the next one's
// background and wait for its time, pumping the platform's events meanwhile.
#include "handheld/PresentFrameWait.h"

#include <ctime>

#include "handheld/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "runtime/Timer.h"

namespace {

struct SystemClock {
    OpenGLCorvane& display;
    bool QuitPending() { return display.PumpMessages(nullptr) == 0; }
    double Now() { return GetRawMilliseconds(); }
    void Sleep(std::uint32_t ms) { SystemSleep(ms); }
};

}  // namespace

int SystemSleep(std::uint32_t ms) {
    const timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    return nanosleep(&request, nullptr);
}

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
    SystemClock clock{*this};
    if (!WaitForFrameTime(due, framePeriod, clock)) return 0;
    nextFrameTime = static_cast<RtNumber>(due);
    return 1;
}
