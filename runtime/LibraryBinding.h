// Binding of functions in outside shared libraries by name.
//
// A library is loaded once per run, by its lower-cased name, and stays loaded
// until the runtime's exit releases it. A name that fails to load is not
// remembered: the next binding tries it again.
#pragma once

#include "runtime/GrowArray.h"
#include "runtime/RtString.h"

// How a bound function is stored; the program converts it back to the
// signature and calling convention it declared, which the runtime never sees.
using RtOutsideFunction = void (*)();

// The loaded libraries in load order: the system's handle and the lower-cased
// name each was loaded by, at the same index.
extern GrowArray<void*>& OutsideLibraryHandles;
extern GrowArray<RtString>& OutsideLibraryNames;

// Sets *function to the function's address in the library, or to null when
// the library or the function is missing. libraryName is lower-cased in place.
// A library that does not load sends "DECLARE module not found: <name>\n" as
// debug text. The handhelds never load a library: every binding sends it.
void BindLibraryFunction(RtString& libraryName, const RtString& functionName, RtOutsideFunction* function);

// Releases every loaded library, first to last, and empties both lists. The
// runtime's exit calls it; the lists live until the process ends, so the exit
// may run in any order of static destruction.
void ReleaseOutsideLibraries();

// The platform's half, implemented once per platform.
// The library's handle, or null when it does not load.
void* LoadOutsideLibrary(const char* name);
// The function's address (exact, case-sensitive name), or null.
RtOutsideFunction FindOutsideFunction(void* library, const char* name);
void ReleaseOutsideLibrary(void* library);
