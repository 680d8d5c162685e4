// The shell's commands.
#include "win32/shell/ShellCommands.h"

#include "runtime/CallableFunctions.h"
#include "win32/EngineGlobals.h"
#include "win32/WindowHandles.h"

// Small accessors over engine globals that the frame end and the waits read later; switches are
// stored as 0 or 1.
HWND GetMainWindowHandle() { return AsWindow(MainWindow); }

void SetAutoPause(int on) { AutoPause = on != 0 ? 1 : 0; }

void SetEscapeAllowed(RtNumber on) { EscapeAllowed = on != 0 ? 1 : 0; }

void CallMessageHook() {
    if (RtProgramFunction hook = GetMessageHook()) hook();
}
