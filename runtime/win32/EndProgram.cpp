// The end of the Windows program: the debug-mode report, the engine shutdown
// and the exit, after which the process's exit handlers run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/EngineShutdown.h"
#include "runtime/RuntimeError.h"

namespace {

void AppendErrorLogNumber(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    AppendErrorLog(text);
}

}  // namespace

void EndProgram() {
    if (EndReportsErrorState != 0) {
        AppendErrorLog("-End On Line");
        AppendErrorLogNumber(RtErrorState.errorCode);
        AppendErrorLogNumber(RtErrorState.errorLine - 1);
        AppendErrorLogNumber(RtErrorState.currentLine);
        AppendErrorLogNumber(RtErrorState.currentModule);
    }
    ShutdownEngine();
    InvalidateRect(nullptr, nullptr, TRUE);
    std::exit(0);
}
