// The handheld programs have no debugger: its steps do nothing.
#include "game/DebuggerGlobals.h"

void OpenDebuggerGlobals() {}
void RegisterDebuggerGlobals() {}
void CloseDebuggerGlobals() {}
