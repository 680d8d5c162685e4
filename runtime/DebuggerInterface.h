// The debugger interface of the Windows debug build.
//
// Before every statement the game calls CheckDebugStop. At a stop the program
// fills RtDebugBlock and announces its address with the debug-output string
// "BP" + lower-case hex; an attached debugger, with the program suspended,
// reads the block and the variable tables and writes breakpoints and its
// command back. In this 64-bit program the four address fields of the block
// and the addresses of a variable entry are 64-bit words; the other fields
// keep their 32-bit layout.
#pragma once

#include <cstdint>

constexpr int kMaxBreakpoints = 1024;
constexpr int kMaxDebugVariables = 1024;

// The debugger's step commands.
enum DebugCommand : std::int32_t {
    kDebugStepOver = 0,
    kDebugStepInto = 1,
    kDebugStepOut = -1,
    kDebugRun = 100,
};

enum DebugVariableKind : std::int32_t {
    kDebugNumber = 0,
    kDebugText = 1,
    kDebugArray = 4,
};

struct RtDebugVariable {
    const char* name;  // the variable's BASIC name
    std::int32_t kind;
    const void* address;
};

// A variable table: the global one, or the local one in each game function's frame.
struct RtDebugVariableTable {
    std::int32_t count;
    RtDebugVariable entries[kMaxDebugVariables];
};

struct RtDebugBlockRecord {
    std::int32_t breakpointCount;
    std::int32_t globalCount;
    std::int32_t localCount;
    std::int32_t breakRequest;
    std::int32_t module;
    std::int32_t line;
    std::int32_t quitRequest;
    std::int32_t command;
    const std::int32_t* breakpointModulesPtr;
    const std::int32_t* breakpointLinesPtr;
    const RtDebugVariable* globalsPtr;
    const RtDebugVariable* localsPtr;
};

extern RtDebugBlockRecord RtDebugBlock;
extern std::int32_t BreakpointModules[kMaxBreakpoints];
extern std::int32_t BreakpointLines[kMaxBreakpoints];
extern RtDebugVariableTable GlobalVariableTable;
extern std::int32_t CallDepth;
extern std::int32_t StepDepth;

// Records the line and stops there when stepping, asked to or at a breakpoint.
void CheckDebugStop(std::int32_t module, std::int32_t line, RtDebugVariableTable* locals);
std::int32_t SetCurrentLine(std::int32_t module, std::int32_t line);
// Announces a stop to an attached debugger. Implemented once per platform;
// empty on the handhelds.
void NotifyDebuggerBreak(RtDebugBlockRecord* block);
