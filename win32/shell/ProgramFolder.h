// The program's own path and folder.
#pragma once

#include "runtime/RtString.h"

// The module file name with every "\" turned into "/".
RtString GetProgramPath();
// Makes the program's folder (its path cut at the last "/" or "\", or the
// drive's root for a program in one) the working directory.
void EnterProgramFolder();
