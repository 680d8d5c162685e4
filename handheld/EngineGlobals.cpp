// The engine globals of the handheld programs.
#include "gfx2d/ProjectSettings.h"

ProjectSettingsRecord ProjectSettings;
