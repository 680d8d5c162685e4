// The end of the handheld programs: the debug-mode report on the standard
// output, the engine shutdown and the exit with status 0.
#include <cstdio>
#include <cstdlib>

#include "gfx2d/ProjectSettings.h"
#include "runtime/EngineShutdown.h"
#include "runtime/RuntimeError.h"

void EndProgram() {
    if (ProjectSettings.debugMode != 0) {
        std::printf("-End On Line\n");
        std::printf("%d\n", RtErrorState.errorCode);
        std::printf("%d\n", RtErrorState.errorLine - 1);
        std::printf("%d\n", RtErrorState.currentLine);
        std::printf("%d\n", RtErrorState.currentModule);
    }
    ShutdownEngine();
    std::fflush(stdout);
    std::exit(0);
}
