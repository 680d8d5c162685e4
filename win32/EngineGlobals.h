// The Windows shell's own engine globals.
#pragma once

#include <cstdint>

#include "gfx2d/EngineObjects.h"
#include "runtime/RtString.h"

// The display's window (an HWND), recorded at start-up and after every
// screen-mode change; null after shutdown.
extern void* MainWindow;
// Copy of the window title; the pause caption is built from it.
extern RtString WindowCaption;
// 1: losing the focus pauses the program (outside debug mode).
extern std::uint8_t AutoPause;
// 1: Escape and key 129 end the program at the frame end.
extern std::uint8_t EscapeAllowed;
// Set when ShutdownEngine has called the program's quit function.
extern bool QuitCallbackDone;
// 1 while the program is paused because its window lost the focus.
extern std::uint8_t Paused;
// Set after a debugger stop; the frame end brings the window to the front.
extern std::int32_t DebuggerResumed;
