// The variable tables of the game's debugger convention.
#include "game/DebugVariables.h"

void AddDebugVariable(RtDebugVariableTable& table, const char* name, std::int32_t kind, const void* address) {
    // A full table drops the variable silently, so this never raises count past
    // kMaxDebugVariables.
    if (table.count >= kMaxDebugVariables) return;
    table.entries[table.count] = {name, kind, address};
    ++table.count;
}

void RemoveDebugVariable(RtDebugVariableTable& table, const void* address) {
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (table.entries[i].address == address) {
            // The order of the entries is not kept, and only the first match goes.
            table.entries[i] = table.entries[table.count - 1];
            --table.count;
            return;
        }
    }
}
