// Processes of the handheld programs: the system shell, process replacement
// and the web browser.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/ConsoleCommands.h"
#include "runtime/EngineShutdown.h"
#include "runtime/RuntimeError.h"

namespace {

constexpr char kBrowserPath[] = "/usr/bin/sensible-browser";

}  // namespace

void OpenConsole() {}

RtNumber RunProcess(RtString& command, RtNumber wait, [[maybe_unused]] RtNumber show, RtNumber& exitCode) {
    exitCode = 0;
    // A copy: the caller's command must not collect a " &" on every call.
    RtString shellCommand(command);
    if (wait == 0) shellCommand += " &";
    exitCode = static_cast<RtNumber>(std::system(shellCommand.buf));
    return 1;
}

void RunProcessAndEnd(const RtString& command) {
    ShutdownEngine();
    // The new program takes over the streams; what the shutdown printed goes first.
    std::fflush(nullptr);
    execl(command.buf, command.buf, static_cast<char*>(nullptr));
    std::printf("failed to call: %s\n", command.buf);
    std::exit(0);
}

void OpenDocumentAndEnd(const RtString& text) {
    ShutdownEngine();
    std::fflush(nullptr);
    execl(kBrowserPath, kBrowserPath, text.buf, static_cast<char*>(nullptr));
    EndProgram();
}
