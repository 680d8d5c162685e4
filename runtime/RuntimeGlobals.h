// The runtime's static state of its commands, and its set-up and exit.
//
// The set-up runs before the program's entry point and the exit at process
// exit, after EndProgram: a program that ends through a run-time error still
// has its changed INI file and line file written back. CurrentIni and
// CurrentLineFile are defined in the same unit as the object that runs them,
// so their order below holds whatever the order of the other units.
//
// Set-up: line-file cache emptied, the eight channels closed, CurrentIni
// emptied (sections growing by 128 from 512), the window title emptied.
// Exit: the window title destroyed; CurrentIni written back when changed and
// named, then emptied; channels 7 down to 0 closed; the line file written back
// when changed, then emptied; the outside libraries released.
#pragma once

#include "runtime/RtIni.h"
#include "runtime/RtLineFile.h"

// The INI data of the INI commands.
extern RtIni CurrentIni;
// The line-file cache of the line-file commands.
extern RtLineFile CurrentLineFile;

// 1 does the set-up, 0 the exit; each runs once, from the static construction
// and destruction of the runtime's globals unit.
void InitRuntimeGlobals(int setUp);
