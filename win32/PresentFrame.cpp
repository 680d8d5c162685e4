// The frame end: debugger resume, pause, escape keys, message pump, swap and 2D reset.
#include "gfx2d/PresentFrame.h"

#include <windows.h>

#include <GL/gl.h>
#include <cstdio>

#include "gfx2d/InputMapping.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "scene3d/Corvane3D.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/MusicPlayback.h"
#include "win32/WindowHandles.h"

namespace {

// Ends one frame and prepares the next: it records the frame time, waits out a pause, reads the
// keys that end the program, shows the finished picture and restores the 2D state. The keyboard is
// polled before the key tests so that they see current keys. Drawing state is reset after the
// swap, so the next frame starts from the defaults whatever the last one left set.
constexpr DWORD kPauseStepMs = 100;
constexpr int kKeyLeftAlt = 56;
constexpr int kKeyF4 = 62;

void BringMainWindowToFront() {
    HWND hwnd = AsWindow(MainWindow);
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD ownThread = GetCurrentThreadId();
    // Windows limits which thread may take the foreground, so this thread joins the foreground
    // thread's input for the switch. There is nothing to join when no window is in front or it is
    // this thread's own.
    const bool attach = foregroundThread != 0 && foregroundThread != ownThread;
    if (attach) AttachThreadInput(ownThread, foregroundThread, TRUE);
    ShowWindow(hwnd, SW_SHOW);
    BringWindowToTop(hwnd);
    SetActiveWindow(hwnd);
    if (attach) AttachThreadInput(ownThread, foregroundThread, FALSE);
}

[[noreturn]] void EndByKey() {
    SetRuntimeError(0);
    EndProgram();
}

}  // namespace

void PresentFrame() {
    if (DebuggerResumed != 0) {
        std::puts("activate");
        BringMainWindowToFront();
        std::puts("ok");
        DebuggerResumed = 0;
    }
    // The old time moves over before the new one is read: after 1000 and then 1016, the two hold
    // 1000 and 1016. A pause below falls between this reading and the next.
    PreviousFrameTime = LastFrameTime;
    LastFrameTime = GetRawMilliseconds();
    const MessageHook hook = GetMessageHook();
    // The loop writes neither flag itself; messages and music are kept going meanwhile, and a
    // change is noticed after at most one sleep step.
    while (Paused != 0 && DebuggerResumed == 0) {
        CheckMusicLoop();
        EngineDisplay->PumpMessages(hook);
        Sleep(kPauseStepMs);
    }
    EngineInput->PollKeyboard();
    EngineInput->mouseRefresh = 1;
    if (EscapeAllowed != 0 && (EngineInput->IsKeyHeld(kScanEscapeExtended) || EngineInput->IsKeyHeld(kScanEscape))) {
        EndByKey();
    }
    // Alt+F4 ends the program even when EscapeAllowed is 0.
    if (EngineInput->IsKeyHeld(kKeyLeftAlt) && EngineInput->IsKeyHeld(kKeyF4)) EndByKey();
    EngineScene->SetShadowPass(0);
    CheckMusicLoop();
    EngineDisplay->PumpMessages(hook);
    EngineDisplay->SwapAndLimitFrame(hook);
    // The background layer is drawn before SetViewport2D makes the same reset, so blending, alpha
    // and colour are put back here first.
    glEnable(GL_BLEND);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    EngineDisplay->globalAlpha = 1.0f;
    glColor4f(1, 1, 1, 1);
    EngineDisplay->DrawBackgroundLayer(0);
    EngineDisplay->SetViewport2D(0, 0, 0, 0);
    SetMipmapping(0);
    EngineScene->UseShaderProgram(-1);
}
