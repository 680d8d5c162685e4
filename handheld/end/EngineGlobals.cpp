// The engine globals of the handheld programs.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"

ProjectSettingsRecord ProjectSettings;
OpenGLCorvane* EngineDisplay = nullptr;
Corvane3D* EngineScene = nullptr;
double LastFrameTime = 0;
double PreviousFrameTime = 0;
