// The program's table for test programs that offer no functions by name.
#include "runtime/CallableFunctions.h"

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};
