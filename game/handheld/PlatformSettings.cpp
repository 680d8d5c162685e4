// The handheld programs fill the console's screen and have no debugger.
#include "game/PlatformSettings.h"

#include "gfx2d/ProjectSettings.h"

void SetPlatformProjectSettings() {
    ProjectSettings.fullscreen = 1;
    ProjectSettings.debugMode = 0;
}
