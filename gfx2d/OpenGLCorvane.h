// The display device as the shared command layer sees it: each program's own
// OpenGLCorvane record, whose operations for the command layer are declared
// once (gfx2d/DisplayDeviceOperations.inc).
#pragma once

#ifdef _WIN32
#include "win32/OpenGLCorvane.h"
#else
#include "handheld/OpenGLCorvane.h"
#endif

// The engine's one display device; null before start-up and after shutdown.
extern OpenGLCorvane* EngineDisplay;

// The screen-mode command: stores the mode in ProjectSettings, switches the
// display and runs five frame ends.
void ChangeScreenMode(int width, int height, int full);
