// The game's functions callable by name; it offers none so far.
#include "runtime/CallableFunctions.h"

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};
