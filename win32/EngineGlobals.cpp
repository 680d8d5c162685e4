// The engine globals of the Windows program.
#include "win32/EngineGlobals.h"

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"

// Gives the Windows program's shared state its storage and its values before start-up: no devices,
// no window, not paused, and Escape allowed to end the program.
ProjectSettingsRecord ProjectSettings;
OpenGLCorvane* EngineDisplay = nullptr;
Corvane3D* EngineScene = nullptr;
InputDevice* EngineInput = nullptr;
SoundDevice* EngineSound = nullptr;
SoundSlot* EngineSoundSlots = nullptr;
void* MainWindow = nullptr;
RtString WindowCaption;
std::uint8_t AutoPause = 0;
std::uint8_t EscapeAllowed = 1;
bool QuitCallbackDone = false;
std::uint8_t Paused = 0;
std::int32_t DebuggerResumed = 0;
double LastFrameTime = 0;
double PreviousFrameTime = 0;
