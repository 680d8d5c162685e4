// The game's log and its settings file.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// Appends the time, ": " and the text as one line to the log while Logging is
// 1; the working directory afterwards is the one before the call.
RtNumber WriteLog(RtString LogString_Str);
// Five lines on the platform: its name, device, battery, build date and language.
RtNumber LogPlatformInfo();

// Writes "Settings.ini" in AppDir_Str from the current settings.
RtNumber SaveSettings();
// Reads "Settings.ini" from AppDir_Str, or writes it when it cannot be opened.
RtNumber LoadSettings();

// Whether a log name from the settings file is a plain file name in the
// game's folder: no folder, drive or memory-file part, not "." or "..",
// none of the game's own files ("Highscores.dat", "Settings.ini" and their
// ".new" files) in any case, and at most 1022 bytes, so that its line in
// "Settings.ini" reads back whole.
bool IsPlainLogFileName(const RtString& name);
