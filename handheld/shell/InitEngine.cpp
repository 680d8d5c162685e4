// The handheld engine start-up: the display, the engine objects, the program
// folder, the first frame and the default font.
#include "handheld/shell/InitEngine.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "gfx2d/EngineLifecycle.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/TextCommands.h"
#include "handheld/ConsoleShellCommand.h"
#include "handheld/InputDevice.h"
#include "handheld/end/EndProgram.h"
#include "handheld/shell/EngineRelease.h"
#include "handheld/shell/ProgramPath.h"
#include "runtime/Timer.h"

std::int32_t InitEngine(void* instance, int, const char* title) {
    std::atexit(EndProgramAtExit);
    SetEngineRelease(ReleaseEngineObjects);
    InitTimer();
    std::printf("Init GFX\n");
    EngineDisplay = new OpenGLCorvane;
    if (EngineDisplay->OpenDisplay(instance, ProjectSettings.screenWidth, ProjectSettings.screenHeight, 0,
                                   ProjectSettings.frameRate, ProjectSettings.multisampleCount,
                                   ProjectSettings.fullscreen != 0 ? 1 : 0) == 0) {
        // The display has said which step failed; without it the game cannot
        // run (the Wiz's display ends the process itself).
        std::exit(1);
    }
    CreateEngineObjects();
    if (ProjectSettings.fullscreen != 0) {
        EngineDisplay->EnterFullscreen();
    } else {
        EngineDisplay->LeaveFullscreen();
    }
    const bool pointerHidden = ProjectSettings.hidePointer != 0;
    EngineInput->Open(nullptr, instance, pointerHidden);
    SDL_WM_SetCaption(title, "");
    if (pointerHidden) SDL_WM_GrabInput(SDL_GRAB_ON);
    CurrentFont = 0;
    const RtString programPath(GetProgramPath().c_str());
    CreatePackResolvers(programPath);
    // A folder that cannot be entered leaves the working directory as it was.
    [[maybe_unused]] const int entered = chdir(GetProgramFolder().c_str());
    ShowFirstFrame();
    EngineInput->pointerVisible = pointerHidden ? 0 : 1;
    ResetFrameClock();
    RunConsoleShellCommand("killall -9 gp2xmenu");
    std::printf("Init Finalized\n");
    return 0;
}
