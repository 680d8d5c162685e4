// The program's own path, and its folder as the working directory.
#include "win32/shell/ProgramFolder.h"

#include <windows.h>

#include <string>

RtString GetProgramPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    path[n < MAX_PATH ? n : MAX_PATH] = '\0';
    for (char* c = path; *c != '\0'; ++c) {
        if (*c == '\\') *c = '/';
    }
    return RtString(path);
}

// A program in a drive root keeps the root's separator: "E:" alone would be
// drive E's current directory.
void EnterProgramFolder() {
    const RtString path = GetProgramPath();
    const std::string text(path.buf, path.length);
    std::size_t cut = text.find_last_of("/\\");
    if (cut == std::string::npos) return;
    if (cut == 2 && text[1] == ':') ++cut;
    SetCurrentDirectoryA(text.substr(0, cut).c_str());
}
