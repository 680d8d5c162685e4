// The engine globals of the Windows program.
#include "win32/EngineGlobals.h"

#include "gfx2d/ProjectSettings.h"

ProjectSettingsRecord ProjectSettings;
bool QuitCallbackDone = false;
std::uint8_t Paused = 0;
std::int32_t DebuggerResumed = 0;
