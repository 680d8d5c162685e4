// Program functions that the runtime or the program calls by name.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// A program function: takes nothing, returns a number.
using RtProgramFunction = RtNumber (*)();

// One entry of the program's table; an entry with a null function ends it.
struct RtCallableFunction {
    RtProgramFunction function;
    const char* name;
};

// The table of the program (the game unit or a test program), fixed when the
// program is built.
extern const RtCallableFunction ProgramFunctionTable[];

// The two optional functions the runtime calls; their absence is never reported.
inline constexpr char kQuitFunctionName[] = "QVX_ON_QUIT";
inline constexpr char kMessageHookName[] = "QVX_WIN32_MSG";

// The function of the first entry whose name equals name byte for byte, or null.
RtProgramFunction FindCallableFunction(const RtString& name);
// 1 after calling the function (its result is dropped); 0 when there is none,
// in which case any name but the two optional ones goes to SendDebugText as
// CALLBYNAME "name" *** failed ***.
RtNumber CallByName(const RtString& name);
// The program's message hook or null; looked up once per process.
RtProgramFunction GetMessageHook();
