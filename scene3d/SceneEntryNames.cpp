// Checking and placing the entries of a scene file.
#include "scene3d/SceneEntryNames.h"

#include <cstring>

#include "runtime/MemoryFiles.h"

namespace {
// Cuts the folder off a scene's program name and decides whether an entry may be joined to it.
// Both slashes separate components whatever the platform.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::string SceneFolder(const char* programName) {
    if (IsMemoryFileName(programName)) return {};
    const std::string name(programName);
    const std::size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

bool IsSceneEntryName(const char* entry) {
    if (IsMemoryFileName(entry) || IsSeparator(entry[0])) return false;
    // The first test keeps the second from reading past the end of an empty name.
    if (entry[0] != 0 && entry[1] == ':') return false;
    // Compares whole components: a/../b is refused, while a..b passes.
    for (const char* part = entry; *part != 0;) {
        const std::size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.') return false;
        part += length;
        if (*part != 0) ++part;
    }
    return true;
}
