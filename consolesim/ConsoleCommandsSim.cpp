// The console's shell commands on a desktop: never run, "sync" neither (the
// GP2X program asks for it after every file it closes, and the desktop's
// files need no flush of the whole machine). With QVX_CONSOLE_COMMAND_LOG
// naming a file, each command is recorded there as a line.
#include <cstdio>
#include <cstdlib>

#include "handheld/ConsoleShellCommand.h"

namespace {

void AppendToLog(const char* command) {
    const char* name = std::getenv("QVX_CONSOLE_COMMAND_LOG");
    if (name == nullptr || *name == '\0') return;
    std::FILE* log = std::fopen(name, "a");
    if (log == nullptr) return;
    std::fprintf(log, "%s\n", command);
    std::fclose(log);
}

}  // namespace

void RunConsoleShellCommand(const char* command) { AppendToLog(command); }
