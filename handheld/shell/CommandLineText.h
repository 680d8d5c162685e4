// The command line as one text, as the handheld entry collects it.
#pragma once

#include "runtime/RtString.h"

// Every argument from the program path on, each followed by a blank; an
// argument holding a blank goes in double quotes, an empty one adds only the
// blank. No arguments give an empty text.
RtString JoinCommandLine(int count, const char* const* arguments);
