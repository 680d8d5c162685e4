// What makes written files safe on the device after a file channel closes and
// after OpenIniFile writes the INI data back: nothing unless the program sets
// a step (the GP2X program runs the console's "sync").
#pragma once

using FileSyncStep = void (*)();

void SetFileSyncStep(FileSyncStep step);
// Runs the step when one is set.
void SyncWrittenFiles();
