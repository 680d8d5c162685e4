// The statement hook of the debugger interface: stop decision, block filling
// and the step commands.
#include "runtime/DebuggerInterface.h"

#include "runtime/RuntimeError.h"

// Decides at a statement whether to stop for the debugger and carries out its answer.
// CheckDebugStop records the position, asks ShouldStop, fills RtDebugBlock, calls
// NotifyDebuggerBreak and then lets ObeyCommand read the command. Between stops, a nonzero command
// means stepping, and StepDepth is the deepest CallDepth at which a step may stop.
RtDebugBlockRecord RtDebugBlock = {};
std::int32_t BreakpointModules[kMaxBreakpoints] = {};
std::int32_t BreakpointLines[kMaxBreakpoints] = {};
RtDebugVariableTable GlobalVariableTable = {};
std::int32_t CallDepth = 0;
std::int32_t StepDepth = 0;

namespace {

bool IsBreakpoint(std::int32_t module, std::int32_t line) {
    // The debugger writes the count; it never reaches past the arrays.
    std::int32_t count = RtDebugBlock.breakpointCount;
    if (count > kMaxBreakpoints) count = kMaxBreakpoints;
    // The two arrays are read in pairs: one index gives a breakpoint's module and line. A count of
    // 0 or less matches nothing.
    for (std::int32_t i = 0; i < count; ++i) {
        if (BreakpointModules[i] == module && BreakpointLines[i] == line) return true;
    }
    return false;
}

bool ShouldStop(std::int32_t module, std::int32_t line) {
    if (RtDebugBlock.command != 0 && CallDepth <= StepDepth) return true;
    if (RtDebugBlock.breakRequest != 0) return true;
    return IsBreakpoint(module, line);
}

// Turns the command into a depth limit. At CallDepth 3, stepping over sets 3, so statements in
// called functions (depth 4) run through; stepping into sets 4; stepping out sets 2, so the next
// stop waits for the return to the caller.
void ObeyCommand() {
    switch (RtDebugBlock.command) {
    case kDebugStepOver:
        RtDebugBlock.command = 1;
        StepDepth = CallDepth;
        break;
    case kDebugStepInto:
        RtDebugBlock.command = 1;
        StepDepth = CallDepth + 1;
        break;
    case kDebugStepOut:
        RtDebugBlock.command = 1;
        StepDepth = CallDepth - 1;
        break;
    case kDebugRun:
        RtDebugBlock.command = 0;
        StepDepth = 0;
        break;
    default:
        break;
    }
    // Cleared after any command, or the next statement would stop again.
    RtDebugBlock.breakRequest = 0;
}

}  // namespace

std::int32_t SetCurrentLine(std::int32_t module, std::int32_t line) {
    RtErrorState.currentModule = module;
    RtErrorState.currentLine = line;
    return line;
}

void CheckDebugStop(std::int32_t module, std::int32_t line, RtDebugVariableTable* locals) {
    // Done before the stop test, so the error state has the position of statements that do not
    // stop too.
    SetCurrentLine(module, line);
    if (!ShouldStop(module, line)) return;
    // quitRequest is looked at only once a stop is due, before the block is filled.
    if (RtDebugBlock.quitRequest != 0) EndProgramNormally();
    RtDebugBlock.line = line;
    RtDebugBlock.module = module;
    RtDebugBlock.globalCount = GlobalVariableTable.count;
    RtDebugBlock.globalsPtr = GlobalVariableTable.entries;
    RtDebugBlock.breakpointModulesPtr = BreakpointModules;
    RtDebugBlock.breakpointLinesPtr = BreakpointLines;
    // locals is read only at a stop and must not be null then.
    RtDebugBlock.localCount = locals->count;
    RtDebugBlock.localsPtr = locals->entries;
    NotifyDebuggerBreak(&RtDebugBlock);
    ObeyCommand();
}
