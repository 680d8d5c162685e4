// The Windows entry points: settings, engine start-up, the game, the end of the program.
#include <windows.h>

#include "game/GameEntry.h"
#include "gfx2d/ProjectSettings.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "win32/shell/InitEngine.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    CommandLine = RtString(GetCommandLineA());
    SetProjectSettings();
    EndReportsErrorState = ProjectSettings.debugMode;
    InitEngine(instance, showCommand, ProjectSettings.windowTitle);
    RtErrorState.errorLine = 0;
    RtErrorState.errorCode = 0;
    RtErrorState.currentLine = 0;
    GameMain();
    EndProgram();
}

// A second entry point that starts the engine without running the game.
extern "C" __declspec(dllexport) int StartEngineOnly(HINSTANCE instance, void*, void*) {
    SetProjectSettings();
    EndReportsErrorState = ProjectSettings.debugMode;
    InitEngine(instance, 1, ProjectSettings.windowTitle);
    RtErrorState.errorCode = 0;
    RtErrorState.errorLine = 0;
    RtErrorState.currentLine = 0;
    return 1;
}
