// The Windows program runs in a window, with its debugger's hooks on.
#include "game/PlatformSettings.h"

#include "gfx2d/ProjectSettings.h"

void SetPlatformProjectSettings() {
    ProjectSettings.fullscreen = 0;
    ProjectSettings.debugMode = 1;
}
