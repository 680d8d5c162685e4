// The temporary folder and screen settings of the Windows test programs.
#include "tests/win32/support/TestProgram.h"

#include <windows.h>

#include <cstdio>

#include "gfx2d/ProjectSettings.h"

namespace qvxtest {

// Builds paths in the temporary folder, writes files there and fills in the project settings for a
// small test window. GetTempPathA ends its result with a backslash, so the name is appended
// directly.
std::string TempFile(const char* name) {
    char folder[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    return std::string(folder, n) + name;
}

// A file that cannot be opened is skipped silently, so the caller learns nothing of it.
void WriteTempFile(const char* name, const std::string& bytes, const char* mode) {
    if (FILE* file = std::fopen(TempFile(name).c_str(), mode)) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void SetTestScreen(const char* title, int debugMode) {
    ProjectSettings.screenWidth = 320;
    ProjectSettings.screenHeight = 240;
    ProjectSettings.frameRate = 60;
    ProjectSettings.debugMode = debugMode;
    ProjectSettings.hidePointer = 1;
    ProjectSettings.windowTitle = title;
}

}  // namespace qvxtest
