// Outside libraries in the Windows program: LoadLibrary with the system's
// search rules, GetProcAddress and FreeLibrary.
#include <windows.h>

#include "runtime/LibraryBinding.h"

void* LoadOutsideLibrary(const char* name) { return LoadLibraryA(name); }

RtOutsideFunction FindOutsideFunction(void* library, const char* name) {
    return reinterpret_cast<RtOutsideFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void ReleaseOutsideLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
