// The project settings that differ between the Windows program and the
// handheld programs, set by the program's own file (game/win32/,
// game/handheld/).
#pragma once

// Sets ProjectSettings' window mode and debug mode.
void SetPlatformProjectSettings();
