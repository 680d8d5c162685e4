// Names as the Windows file functions get them: every '/' turned into '\'.
#pragma once

#include <cstring>

#include "runtime/RtFile.h"

// A copy of name with backslashes; false when it does not fit the path limit.
inline bool ToWindowsPath(const char* name, char (&path)[kMaxPathBytes + 1]) {
    if (!FitsPathLimit(name)) return false;
    std::strcpy(path, name);
    for (char* c = path; *c != '\0'; ++c) {
        if (*c == '/') *c = '\\';
    }
    return true;
}
