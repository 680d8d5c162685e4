// The engine start-up: the log, the timer, the display, the engine objects and the default font.
#include "win32/shell/InitEngine.h"

#include <windows.h>

#include <string>

#include "gfx2d/EngineLifecycle.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/TextCommands.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/SoundDevice.h"
#include "win32/WindowHandles.h"
#include "win32/shell/ProgramFolder.h"
#include "win32/shell/SleepResolution.h"

namespace {

// Brings the engine up in dependency order, starting with the removal of the last run's log from
// the temporary folder, before the first new line is written. The display opens first because
// input and sound attach to its window. Pack resolvers and the working directory follow, then the
// first frame, and the pause flag and frame clock are reset last so that running starts from a
// clean state. A failure to open the display is logged with the system's error text and ends the
// program.
void DeleteEngineLog() {
    char folder[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n >= sizeof folder) return;
    DeleteFileA((std::string(folder, n) + "ErrorLog.txt").c_str());
}

// "OpenDisplay failed: " and the system's text of the last error.
void LogDisplayFailure() {
    // Read before anything else, since later system calls can overwrite it.
    const DWORD error = GetLastError();
    char text[512] = {};
    // Inserts are ignored because no arguments are passed for a message's placeholders.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                   sizeof text, nullptr);
    std::string line = "OpenDisplay failed: " + std::string(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    AppendErrorLog(line.c_str());
}

}  // namespace

void InitEngine(HINSTANCE instance, int showCommand, const RtString& title) {
    DeleteEngineLog();
    AutoPause = 1;
    InitTimer();
    RequestFineSleeps();
    AppendErrorLog("Init GFX");
    EngineDisplay = new OpenGLCorvane;
    if (EngineDisplay->OpenDisplay(instance, ProjectSettings.screenWidth, ProjectSettings.screenHeight, 0,
                                   ProjectSettings.frameRate, ProjectSettings.multisampleCount) == 0) {
        LogDisplayFailure();
        // The code below uses the window, so it depends on EndProgram not returning.
        EndProgram();
    }
    MainWindow = EngineDisplay->window;
    SetWindowTextA(AsWindow(MainWindow), title.buf);
    WindowCaption = title;
    CreateEngineObjects();
    if (ProjectSettings.fullscreen != 0) {
        EngineDisplay->SetFullscreen();
    } else {
        EngineDisplay->SetWindowed();
    }
    // Read again after the switch to fullscreen or windowed mode, so that input and sound get the
    // window the display holds now.
    MainWindow = EngineDisplay->window;
    EngineInput->Open(MainWindow, instance, ProjectSettings.hidePointer != 0 ? 1 : 0);
    EngineSound->Open(MainWindow);
    EngineSound->SetWindow(MainWindow);
    CurrentFont = 0;
    const RtString programPath = GetProgramPath();
    CreatePackResolvers(programPath);
    EnterProgramFolder();
    ShowFirstFrame();
    Paused = 0;
    // Restarted after the slow start-up work, just before control goes back to the caller.
    ResetFrameClock();
    // A program launched hidden still goes through the full start-up; its display is hidden
    // afterwards.
    if (showCommand == SW_HIDE) EngineDisplay->HideDisplay();
    EngineInput->ShowSystemPointer(ProjectSettings.hidePointer == 0 ? 1 : 0);
    AppendErrorLog("Init Finalized");
}
