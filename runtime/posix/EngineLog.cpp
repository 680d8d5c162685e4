// The engine log of the handheld programs: the standard output.
#include <cstdio>

#include "runtime/RuntimeError.h"

void AppendErrorLog(const char* text) { std::printf("%s\n", text ? text : "NULL"); }
