// The shell's commands: the window handle, the pause and escape switches, the message hook.
#pragma once

#include <windows.h>

#include "runtime/RtTypes.h"

HWND GetMainWindowHandle();
// AutoPause = 1 when on is not 0.
void SetAutoPause(int on);
// EscapeAllowed = 1 when on is not 0 (NaN counts as not 0).
void SetEscapeAllowed(RtNumber on);
// Calls the program function "QVX_WIN32_MSG" when the program has one.
void CallMessageHook();
