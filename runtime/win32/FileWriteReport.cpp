// The Windows program reports an unwritable file only through the caller's result.
#include "runtime/FileWriteReport.h"

void ReportUnwritableFile([[maybe_unused]] const char* name) {}
