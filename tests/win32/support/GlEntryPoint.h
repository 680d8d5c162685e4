// An OpenGL entry point of the test program's own, fetched from the driver.
#pragma once

#include <windows.h>

#include <cstring>

namespace qvxtest {

// The function of that name, or null when the driver has none.
template <typename Function>
Function GlEntryPoint(const char* name) {
    const PROC found = wglGetProcAddress(name);
    Function function = nullptr;
    std::memcpy(&function, &found, sizeof function);
    return function;
}

}  // namespace qvxtest
