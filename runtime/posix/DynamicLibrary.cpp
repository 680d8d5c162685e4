// Outside libraries in the handheld programs: binding never loads one, so the
// name list stays empty; what is listed is released with dlclose.
#include <dlfcn.h>

#include "runtime/LibraryBinding.h"

void* LoadOutsideLibrary([[maybe_unused]] const char* name) { return nullptr; }

RtOutsideFunction FindOutsideFunction(void* library, const char* name) {
    return reinterpret_cast<RtOutsideFunction>(dlsym(library, name));
}

void ReleaseOutsideLibrary(void* library) { dlclose(library); }
