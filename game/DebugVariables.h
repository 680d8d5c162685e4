// The tables of variables that the debugger shows: a function's locals and
// the game's globals.
#pragma once

#include <cstdint>

#include "runtime/DebuggerInterface.h"

// Removes the entry for the address by moving the last entry into its place;
// an address that has no entry changes nothing.
void RemoveDebugVariable(RtDebugVariableTable& table, const void* address);
void AddDebugVariable(RtDebugVariableTable& table, const char* name, std::int32_t kind, const void* address);
