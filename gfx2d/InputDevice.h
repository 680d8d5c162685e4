// The input device as the shared command layer sees it: each program's own
// InputDevice class, whose operations for the command layer are declared once
// (gfx2d/InputDeviceOperations.inc).
#pragma once

#ifdef _WIN32
#include "win32/InputDevice.h"
#else
#include "handheld/InputDevice.h"
#endif
