// The GP2X program makes its written files safe with the console's "sync"
// after every file channel closes and after every INI write-back; set before
// the program's entry runs. Listed among the program's own sources.
#include "handheld/ConsoleShellCommand.h"
#include "runtime/FileSync.h"

namespace {

void RunConsoleSync() { RunConsoleShellCommand("sync"); }

[[maybe_unused]] const bool g_syncSet = (SetFileSyncStep(&RunConsoleSync), true);

}  // namespace
