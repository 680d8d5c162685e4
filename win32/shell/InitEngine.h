// The engine start-up and the entry points of the Windows program.
#pragma once

#include <windows.h>

#include "runtime/RtString.h"

// Creates the engine objects and opens the display. When the display cannot
// be opened it logs the failure and ends the program.
void InitEngine(HINSTANCE instance, int showCommand, const RtString& title);
