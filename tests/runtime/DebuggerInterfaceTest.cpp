// The statement hook's stop decisions and step commands, without a debugger
// (the handheld notification announces nothing).
#include <gtest/gtest.h>

#include "runtime/DebuggerInterface.h"
#include "runtime/RuntimeError.h"
#include "support/EndReport.h"

namespace {

// Drives CheckDebugStop, the hook that runs for a statement, with hand-set globals and checks what
// it leaves behind. Requests and commands go in through RtDebugBlock; the hook records the module
// and line in RtErrorState, decides whether to stop, and on a stop fills the block and turns the
// command into a StepDepth. SetUp resets the block and both depths, but not the breakpoint tables,
// which keep their entries from test to test.
class DebuggerInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RtDebugBlock = {};
        CallDepth = 1;
        StepDepth = 0;
        locals.count = 2;
    }
    RtDebugVariableTable locals = {};
};

TEST_F(DebuggerInterfaceTest, EveryStatementRecordsItsLine) {
    CheckDebugStop(2, 45, &locals);
    EXPECT_EQ(RtErrorState.currentModule, 2);
    EXPECT_EQ(RtErrorState.currentLine, 45);
    EXPECT_EQ(RtDebugBlock.line, 0) << "no stop without a reason";
}

TEST_F(DebuggerInterfaceTest, BreakpointStopFillsTheBlock) {
    BreakpointModules[0] = 0;
    BreakpointLines[0] = 120;
    RtDebugBlock.breakpointCount = 1;
    RtDebugBlock.command = kDebugRun;
    CheckDebugStop(0, 119, &locals);
    // SetUp left the line at 0, so a line other than 0 is the sign that the hook stopped.
    EXPECT_EQ(RtDebugBlock.line, 0);
    CheckDebugStop(0, 120, &locals);
    EXPECT_EQ(RtDebugBlock.line, 120);
    EXPECT_EQ(RtDebugBlock.module, 0);
    EXPECT_EQ(RtDebugBlock.localCount, 2);
    EXPECT_EQ(RtDebugBlock.localsPtr, locals.entries);
    EXPECT_EQ(RtDebugBlock.globalsPtr, GlobalVariableTable.entries);
    EXPECT_EQ(RtDebugBlock.breakpointLinesPtr, BreakpointLines);
    EXPECT_EQ(RtDebugBlock.command, 0) << "run leaves stepping off";
}

// With CallDepth 3, stepping over gives 3, into gives 4 and out gives 2, while run gives 0. The
// unknown command 55 changes neither itself nor the StepDepth of 9.
TEST_F(DebuggerInterfaceTest, CommandsSetTheStepDepth) {
    const struct {
        std::int32_t command;
        std::int32_t command_after;
        std::int32_t step_depth;
    } cases[] = {
        {kDebugStepOver, 1, 3}, {kDebugStepInto, 1, 4}, {kDebugStepOut, 1, 2}, {kDebugRun, 0, 0}, {55, 55, 9},
    };
    for (const auto& c : cases) {
        CallDepth = 3;
        StepDepth = 9;
        RtDebugBlock.command = c.command;
        // No breakpoint is set here, so the break request is the reason to stop. The hook clears
        // it, and it must be set again for each case.
        RtDebugBlock.breakRequest = 1;
        CheckDebugStop(0, 7, &locals);
        EXPECT_EQ(RtDebugBlock.command, c.command_after) << c.command;
        EXPECT_EQ(StepDepth, c.step_depth) << c.command;
        EXPECT_EQ(RtDebugBlock.breakRequest, 0);
    }
}

TEST_F(DebuggerInterfaceTest, SteppingStopsOnlyAtOrAboveTheStepDepth) {
    RtDebugBlock.command = 1;
    StepDepth = 3;
    // Depth 4 lies below the step depth of 3 and runs on; at depth 3 the next statement stops.
    CallDepth = 4;
    CheckDebugStop(0, 50, &locals);
    EXPECT_EQ(RtDebugBlock.line, 0) << "a called function's statement does not stop";
    CallDepth = 3;
    CheckDebugStop(0, 51, &locals);
    EXPECT_EQ(RtDebugBlock.line, 51);
}

TEST_F(DebuggerInterfaceTest, ABreakpointCountBeyondTheTablesReadsOnlyTheTables) {
    RtDebugBlock.breakpointCount = 1 << 30;
    RtDebugBlock.command = kDebugRun;
    // The only match sits in the last slot, so the search must reach kMaxBreakpoints - 1 and go no
    // further, whatever the count says.
    BreakpointLines[kMaxBreakpoints - 1] = 77;
    BreakpointModules[kMaxBreakpoints - 1] = 0;
    CheckDebugStop(0, 77, &locals);
    EXPECT_EQ(RtDebugBlock.line, 77);
    // SetUp does not clear this table, so the entry is taken out here.
    BreakpointLines[kMaxBreakpoints - 1] = 0;
}

TEST_F(DebuggerInterfaceTest, QuitRequestEndsTheProgramNormally) {
    RtDebugBlock.breakRequest = 1;
    RtDebugBlock.quitRequest = 1;
    EXPECT_ENDS_WITH_ERROR(CheckDebugStop(0, 64, &locals), 0);
}

}  // namespace
