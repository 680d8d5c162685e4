// The display's frame pacing and message pump.
#include <windows.h>

#include <GL/gl.h>

#include "gfx2d/OpenGLCorvane.h"
#include "runtime/Timer.h"
#include "gfx2d/FramePacer.h"
#include "win32/WindowHandles.h"
#include "win32/WindowMessageCount.h"

std::uint32_t WindowMessagesTaken = 0;

namespace {

constexpr double kMinimumPeriodMs = 2.0;
// The last milliseconds pass in sleeps of this length (the start-up's 1 ms
// timer period keeps them short) rather than spinning.
constexpr DWORD kShortWaitMs = 1;

// The real clock; the pump runs before every reading.
struct PumpingClock {
    OpenGLCorvane& device;
    MessageHook hook;

    void Idle() { device.PumpMessages(hook); }
    double Now() { return GetRawMilliseconds(); }
    void Sleep(std::uint32_t ms) { ::Sleep(ms); }
    void ShortWait() { ::Sleep(kShortWaitMs); }
};

}  // namespace

void OpenGLCorvane::SetFrameRateLimit(int fps) { framePeriod = fps > 0 ? 1000.0 / fps : kMinimumPeriodMs; }

int OpenGLCorvane::SwapAndLimitFrame(MessageHook hook) {
    EndOffscreenDrawing();
    HWND hwnd = AsWindow(window);
    HDC dc = GetDC(hwnd);
    SwapBuffers(dc);
    ReleaseDC(hwnd, dc);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PumpingClock clock{*this, hook};
    const double now = FramePacer::WaitUntil(nextFrameTime, clock);
    if (framePeriod > 0) nextFrameTime = FramePacer::NextDueTime(nextFrameTime, framePeriod, now);
    return 1;
}

int OpenGLCorvane::PumpMessages(MessageHook hook) {
    HWND hwnd = AsWindow(window);
    MSG message;
    if (hook == nullptr) {
        while (PeekMessageA(&message, hwnd, 0, 0, PM_REMOVE)) {
            ++WindowMessagesTaken;
            DispatchMessageA(&message);
        }
        return 1;
    }
    while (PeekMessageA(&message, hwnd, 0, 0, PM_NOREMOVE)) {
        ++WindowMessagesTaken;
        hook();
        if (PeekMessageA(&message, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    return 1;
}
