// The game's project settings: screen, frame rate and window.
#include "gfx2d/ProjectSettings.h"

#include "game/GameEntry.h"

void SetProjectSettings() {
    ProjectSettings.screenWidth = 320;
    ProjectSettings.screenHeight = 240;
    ProjectSettings.frameRate = 60;
    ProjectSettings.multisampleCount = 0;
#ifdef _WIN32
    ProjectSettings.fullscreen = 0;
    ProjectSettings.debugMode = 1;
#else
    ProjectSettings.fullscreen = 1;
    ProjectSettings.debugMode = 0;
#endif
    ProjectSettings.hidePointer = 1;
    ProjectSettings.windowTitle = "Talvenor";
}
