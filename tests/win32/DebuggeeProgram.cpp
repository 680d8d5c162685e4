// A small debug-built program for the debugger test: statements report their
// lines as compiled game code does, with one global and one local variable.
#include "runtime/DebuggerInterface.h"
#include "runtime/RuntimeError.h"

namespace {

RtNumber Score = 42.5;

void CalledFunction() {
    ++CallDepth;
    RtDebugVariableTable locals = {};
    RtString name("abc");
    locals.entries[locals.count++] = {"Name_Str", kDebugText, &name};
    CheckDebugStop(0, 100, &locals);
    CheckDebugStop(0, 101, &locals);
    --CallDepth;
}

}  // namespace

int main() {
    ++CallDepth;
    GlobalVariableTable.entries[GlobalVariableTable.count++] = {"Score", kDebugNumber, &Score};
    RtDebugBlock.breakRequest = 1000;
    RtDebugVariableTable locals = {};
    CheckDebugStop(0, 10, &locals);
    CheckDebugStop(0, 11, &locals);
    CalledFunction();
    CheckDebugStop(0, 12, &locals);
    for (int i = 0; i < 3; ++i) CheckDebugStop(0, 20, &locals);
    CheckDebugStop(0, 30, &locals);
    CheckDebugStop(0, 31, &locals);
    return 7;  // not reached: the debugger's quit request ends the program
}
