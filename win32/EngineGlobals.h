// The Windows shell's own engine globals.
#pragma once

#include <cstdint>

// Set when ShutdownEngine has called the program's quit function.
extern bool QuitCallbackDone;
// 1 while the program is paused because its window lost the focus.
extern std::uint8_t Paused;
// Set after a debugger stop; the frame end brings the window to the front.
extern std::int32_t DebuggerResumed;
