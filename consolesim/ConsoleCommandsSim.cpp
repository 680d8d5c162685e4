// The console's shell commands on a desktop: recorded, never run; "sync"
// becomes the system call. With QVX_CONSOLE_COMMAND_LOG naming a file, each
// command is also appended to it as a line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "consolesim/ConsoleSim.h"
#include "handheld/ConsoleShellCommand.h"

namespace {

std::vector<std::string> g_commands;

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
    g_commands.emplace_back(command);
    AppendToLog(command);
    if (std::strcmp(command, "sync") == 0) sync();
}

const std::vector<std::string>& SimConsoleCommands() { return g_commands; }
