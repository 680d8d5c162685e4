// The engine log of the handheld programs: the standard output, flushed at
// every line, so that a file it goes to holds every line even after a kill.
#include <cstdio>

#include "runtime/RuntimeError.h"

void AppendErrorLog(const char* text) {
    std::printf("%s\n", text ? text : "NULL");
    std::fflush(stdout);
}
