// The handhelds say on their standard output which file they could not write.
#include "runtime/FileWriteReport.h"

#include <cstdio>

void ReportUnwritableFile(const char* name) { std::printf("can't write to file: %s\n", name); }
