// The debugger convention of every game function. In the Windows program a
// function's frame raises the call depth, keeps a table of its parameters and
// locals and reports each statement's BASIC line before it runs; the handheld
// programs compile the same calls to nothing. Every game function makes one,
// so the class is chosen here, at compile time and inline, not by the link.
#pragma once

#include "game/DebugVariables.h"

#ifdef _WIN32
#include "game/win32/GameFrame.h"
#else
#include "game/handheld/GameFrame.h"
#endif
