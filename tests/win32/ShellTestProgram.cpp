// A program on the real shell with a game of its own, for the shell's tests.
//
// Command line (after the program path): "count N" runs N frames, writes
// "probe.txt" into the temporary folder and ends the program; "run" writes the
// number of frames so far to "frames.txt" there every frame, forever. "nodebug"
// turns debug mode off. "deactivate" first sends the window the messages of
// losing the focus, as the system does when it hides the active window. The
// quit function appends "quit" to "quit.txt" and ends the program itself.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/TextCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"
#include "tests/win32/support/TestProgram.h"

namespace {

bool HasWord(const char* word) { return std::strstr(CommandLine.buf, word) != nullptr; }

RtNumber OnQuit() {
    qvxtest::WriteTempFile("quit.txt", "quit\n", "ab");
    EndProgram();
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{OnQuit, "QVX_ON_QUIT"}, {nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", HasWord(" nodebug") ? 0 : 1); }

RtNumber GameMain() {
    HWND window = static_cast<HWND>(MainWindow);
    if (const char* count = std::strstr(CommandLine.buf, " count ")) {
        int fontWidth = -1;
        int fontHeight = -1;
        QueryFontCharSize(fontWidth, fontHeight);
        if (HasWord(" deactivate")) {
            SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
            SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
        }
        const int frames = std::atoi(count + 7);
        for (int frame = 0; frame < frames; ++frame) PresentFrame();
        char cwd[MAX_PATH + 1] = {};
        GetCurrentDirectoryA(sizeof cwd, cwd);
        char caption[256] = {};
        GetWindowTextA(window, caption, sizeof caption);
        const bool visible = IsWindowVisible(window) != 0;
        qvxtest::WriteTempFile("probe.txt",
                               "frames " + std::to_string(frames) + "\ncwd " + cwd + "\nvisible " +
                                   (visible ? "1" : "0") + "\ncaption " + caption + "\nfont " +
                                   std::to_string(fontWidth) + " " + std::to_string(fontHeight) + "\n",
                               "wb");
        EndProgram();
    }
    for (long frame = 1;; ++frame) {
        PresentFrame();
        qvxtest::WriteTempFile("frames.txt", std::to_string(frame), "wb");
    }
}
