// The Windows program's steps of the frame end: the debugger's resume, the
// pause, Escape and Alt+F4, the music loop, the message pump and the swap.
#include "gfx2d/FrameEndSteps.h"

#include <windows.h>

#include <cstdio>

#include "gfx2d/EngineObjects.h"
#include "gfx2d/InputMapping.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/MusicPlayback.h"
#include "win32/WindowHandles.h"

namespace {

constexpr DWORD kPauseStepMs = 100;
constexpr int kKeyLeftAlt = 56;
constexpr int kKeyF4 = 62;

// The message hook of this frame end, taken once before the pause.
MessageHook g_frameHook = nullptr;

void BringMainWindowToFront() {
    HWND hwnd = AsWindow(MainWindow);
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD ownThread = GetCurrentThreadId();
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

void ResumeFrameEnd() {
    if (DebuggerResumed == 0) return;
    std::puts("activate");
    BringMainWindowToFront();
    std::puts("ok");
    DebuggerResumed = 0;
}

void WaitWhilePaused() {
    g_frameHook = GetMessageHook();
    while (Paused != 0 && DebuggerResumed == 0) {
        CheckMusicLoop();
        EngineDisplay->PumpMessages(g_frameHook);
        Sleep(kPauseStepMs);
    }
}

void EndOnEscapeKeys() {
    if (EscapeAllowed != 0 && (EngineInput->IsKeyHeld(kScanEscapeExtended) || EngineInput->IsKeyHeld(kScanEscape))) {
        EndByKey();
    }
    if (EngineInput->IsKeyHeld(kKeyLeftAlt) && EngineInput->IsKeyHeld(kKeyF4)) EndByKey();
}

void ShowFrame() {
    CheckMusicLoop();
    EngineDisplay->PumpMessages(g_frameHook);
    EngineDisplay->SwapAndLimitFrame(g_frameHook);
}
