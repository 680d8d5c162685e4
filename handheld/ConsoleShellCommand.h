// The console's shell commands ("killall -9 gp2xmenu", "sync"): the console
// build runs them, consolesim/ stands in for them on a desktop.
#pragma once

void RunConsoleShellCommand(const char* command);
