// The sound device and slots as the shared sound commands see them: each
// program's own SoundSlot, whose operations for the commands are declared
// once (gfx2d/SoundSlotOperations.inc).
#pragma once

#ifdef _WIN32
#include "win32/SoundDevice.h"
#else
#include "handheld/SoundDevice.h"
#endif
