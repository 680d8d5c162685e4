// Announces a debugger stop as the debug-output string "BP" + the block's
// address, then lets the frame end bring the window back.
#include <windows.h>

#include <cinttypes>
#include <cstdio>

#include "runtime/DebuggerInterface.h"
#include "win32/EngineGlobals.h"

void NotifyDebuggerBreak(RtDebugBlockRecord* block) {
    if (!IsDebuggerPresent()) return;
    char message[32];
    std::snprintf(message, sizeof message, "BP%" PRIxPTR, reinterpret_cast<std::uintptr_t>(block));
    OutputDebugStringA(message);
    Paused = 0;
    DebuggerResumed = 1;
}
