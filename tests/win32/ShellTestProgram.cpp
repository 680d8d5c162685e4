// A program on the real shell with a game of its own, for the shell's tests.
//
// Command line (after the program path): "count N" runs N frames, writes
// "probe.txt" into the temporary folder and ends the program; "run" writes the
// number of frames so far to "frames.txt" there every frame, forever. "nodebug"
// turns debug mode off. The quit function appends "quit" to "quit.txt" and
// ends the program itself.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"

namespace {

std::string TempFile(const char* name) {
    char folder[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    return std::string(folder, n) + name;
}

void WriteFile(const char* name, const std::string& text, const char* mode) {
    if (FILE* file = std::fopen(TempFile(name).c_str(), mode)) {  // binary: lines end in "\n"
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
}

bool HasWord(const char* word) { return std::strstr(CommandLine.buf, word) != nullptr; }

RtNumber OnQuit() {
    WriteFile("quit.txt", "quit\n", "ab");
    EndProgram();
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{OnQuit, "QVX_ON_QUIT"}, {nullptr, nullptr}};

void SetProjectSettings() {
    ProjectSettings.screenWidth = 320;
    ProjectSettings.screenHeight = 240;
    ProjectSettings.frameRate = 60;
    ProjectSettings.debugMode = HasWord(" nodebug") ? 0 : 1;
    ProjectSettings.hidePointer = 1;
    ProjectSettings.windowTitle = "Talvenor";
}

RtNumber GameMain() {
    if (const char* count = std::strstr(CommandLine.buf, " count ")) {
        const int frames = std::atoi(count + 7);
        for (int frame = 0; frame < frames; ++frame) PresentFrame();
        char cwd[MAX_PATH + 1] = {};
        GetCurrentDirectoryA(sizeof cwd, cwd);
        const bool visible = IsWindowVisible(static_cast<HWND>(MainWindow)) != 0;
        WriteFile("probe.txt",
                  "frames " + std::to_string(frames) + "\ncwd " + cwd + "\nvisible " + (visible ? "1" : "0") + "\n",
                  "wb");
        EndProgram();
    }
    for (long frame = 1;; ++frame) {
        PresentFrame();
        WriteFile("frames.txt", std::to_string(frame), "wb");
    }
}
