// The command line and the standard streams, the same in every program.
#include "runtime/ConsoleCommands.h"

#include <cstdio>
#include <cstring>

RtString CommandLine;

namespace {

// One line read takes at most this many bytes, as fgets with 4095 does.
constexpr int kLineReadSize = 4095;

}  // namespace

RtString GetCommandLineText() { return CommandLine; }

void WriteStdout(const RtString& text) { std::fputs(text.buf, stdout); }

void WriteStderr(const RtString& text) { std::fputs(text.buf, stderr); }

RtString ReadStdinLine() {
    char line[kLineReadSize + 1] = {};
    if (std::fgets(line, kLineReadSize, stdin) == nullptr) return RtString();
    const std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
    return RtString(line);
}
