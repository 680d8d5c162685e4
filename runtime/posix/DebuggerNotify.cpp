// The handhelds have no debugger channel: a stop announces nothing.
#include "runtime/DebuggerInterface.h"

void NotifyDebuggerBreak(RtDebugBlockRecord*) {}
