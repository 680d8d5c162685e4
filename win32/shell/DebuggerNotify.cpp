// Announces a debugger stop as the debug-output string "BP" + the block's
// address; afterwards the input is read afresh and the frame end brings the
// window back.
#include <windows.h>

#include <cinttypes>
#include <cstdio>

#include "runtime/DebuggerInterface.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"

void NotifyDebuggerBreak(RtDebugBlockRecord* block) {
    if (!IsDebuggerPresent()) return;
    char message[32];
    std::snprintf(message, sizeof message, "BP%" PRIxPTR, reinterpret_cast<std::uintptr_t>(block));
    OutputDebugStringA(message);
    Paused = 0;
    // Keys and mouse are read afresh after the stop.
    if (EngineInput) {
        EngineInput->PollKeyboard();
        EngineInput->mouseRefresh = 1;
    }
    DebuggerResumed = 1;
}
