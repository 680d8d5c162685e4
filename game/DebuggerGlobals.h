// The debugger's view of the game's globals. The Windows program links its
// table (game/win32/); the handheld programs, which have no debugger, link
// steps that do nothing (game/handheld/).
#pragma once

// Before the globals get their values: the debugger block and the globals'
// table start empty, and the program's body counts as one call.
void OpenDebuggerGlobals();
// After the values: every global enters the table, in the debugger's order.
void RegisterDebuggerGlobals();
// At exit: the globals leave the table, last first, and the body's call ends.
void CloseDebuggerGlobals();
