// The game's project settings: screen, frame rate and window.
#include "gfx2d/ProjectSettings.h"

#include "game/GameEntry.h"
#include "game/PlatformSettings.h"

void SetProjectSettings() {
    ProjectSettings.screenWidth = 320;
    ProjectSettings.screenHeight = 240;
    ProjectSettings.frameRate = 60;
    ProjectSettings.multisampleCount = 0;
    SetPlatformProjectSettings();
    ProjectSettings.hidePointer = 1;
    ProjectSettings.windowTitle = "Talvenor";
}
