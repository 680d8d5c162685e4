// The end of the handheld programs: the debug-mode report on the standard
// output, the engine shutdown, the file system made safe and the exit with
// status 0. An exit from elsewhere runs the same end through the exit handler.
#include "handheld/end/EndProgram.h"

#include <cstdio>
#include <cstdlib>

#include "handheld/ConsoleShellCommand.h"
#include "runtime/EngineShutdown.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"

namespace {

constexpr RtNumber kSettleMilliseconds = 500;
bool g_endOfProgram = false;

void FinishProgram() {
    g_endOfProgram = true;
    if (EndReportsErrorState != 0) {
        std::printf("-End On Line\n");
        std::printf("%d\n", RtErrorState.errorCode);
        std::printf("%d\n", RtErrorState.errorLine - 1);
        std::printf("%d\n", RtErrorState.currentLine);
        std::printf("%d\n", RtErrorState.currentModule);
    }
    ShutdownEngine();
    std::fflush(stdout);
    RunConsoleShellCommand("sync");
    std::fflush(stdout);
    // Before the screen starts the hardware timer this waits in the system.
    SleepMilliseconds(kSettleMilliseconds);
}

}  // namespace

void EndProgramAtExit() {
    if (g_endOfProgram) return;
    FinishProgram();
}

void EndProgram() {
    FinishProgram();
    std::exit(0);
}
