// The handheld programs' graphics-driver query and environment; each
// program's platform layer answers its own keys (QueryOsPlatformValue).
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/PlatformQuery.h"

// The handhelds draw in software: there is no graphics driver to ask.
bool HasGlEntryPoint([[maybe_unused]] const char* name) { return false; }

void SetEnvironmentEntry(const char* entry) {
    // setenv copies; putenv would keep a pointer into the caller's text.
    const char* separator = std::strchr(entry, '=');
    if (separator == nullptr) return;
    const std::string name(entry, separator);
    setenv(name.c_str(), separator + 1, 1);
}

char** ProcessEnvironment() { return environ; }
