// The console's shell commands on a desktop: never run; "sync" becomes the
// system call. With QVX_CONSOLE_COMMAND_LOG naming a file, each command is
// recorded there as a line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

void RunConsoleShellCommand(const char* command) {
    AppendToLog(command);
    if (std::strcmp(command, "sync") == 0) sync();
}
