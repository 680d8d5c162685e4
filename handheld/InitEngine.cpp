// The handheld engine start-up: the display, the engine objects, the program
// folder, the first frame and the default font.
#include "handheld/InitEngine.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/TextCommands.h"
#include "handheld/ConsoleShellCommand.h"
#include "handheld/EndProgram.h"
#include "handheld/EngineRelease.h"
#include "handheld/InputDevice.h"
#include "handheld/ProgramPath.h"
#include "handheld/SoundDevice.h"
#include "net/NetSession.h"
#include "runtime/IsaacRandom.h"
#include "runtime/RtPackResolver.h"
#include "runtime/Timer.h"
#include "scene3d/Corvane3D.h"

namespace {

// Brings the engine up in order of dependence: display, engine objects, input and window,
// resolvers, then a first frame and the default font. The display comes first because the scene is
// built on it and the release routine does nothing without it. The frame clock is set before the
// first frame and again once loading is done, so elapsed time starts near the end of start-up.
void SetFrameClock() { LastFrameTime = PreviousFrameTime = EngineStartTime = GetRawMilliseconds(); }

}  // namespace

std::int32_t InitEngine(void* instance, int, const char* title) {
    std::atexit(EndProgramAtExit);
    // Registered before the first object exists, so the release routine is already set if start-up
    // stops early.
    SetEngineRelease(ReleaseEngineObjects);
    InitTimer();
    std::printf("Init GFX\n");
    // The global is set before opening is tried; ReleaseEngineObjects can then clean up after a
    // display that failed to open.
    EngineDisplay = new OpenGLCorvane;
    if (EngineDisplay->OpenDisplay(instance, ProjectSettings.screenWidth, ProjectSettings.screenHeight, 0,
                                   ProjectSettings.frameRate, ProjectSettings.multisampleCount,
                                   ProjectSettings.fullscreen != 0 ? 1 : 0) == 0) {
        return 0;
    }
    // EngineStartTime is not set in this function until later. The cast goes through 64 bits
    // because converting a negative or too large double straight to 32 unsigned bits is undefined;
    // this way the low 32 bits are kept.
    SeedIsaac(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(GetElapsedMilliseconds()))));
    EngineSession = CreateNetSession();
    EngineScene = new Corvane3D(EngineDisplay);
    EngineInput = new InputDevice;
    EngineSound = new SoundDevice;
    EngineSoundSlots = new SoundSlot[kSoundSlotCount];
    // Both calls only record the flag here; the wish for full screen already went to OpenDisplay.
    if (ProjectSettings.fullscreen != 0) {
        EngineDisplay->EnterFullscreen();
    } else {
        EngineDisplay->LeaveFullscreen();
    }
    const bool pointerHidden = ProjectSettings.hidePointer != 0;
    EngineInput->Open(nullptr, instance, pointerHidden);
    SDL_WM_SetCaption(title, "");
    // ReleaseEngineObjects lets this grab go again.
    if (pointerHidden) SDL_WM_GrabInput(SDL_GRAB_ON);
    CurrentFont = 0;
    const RtString programPath(GetProgramPath().c_str());
    MediaResolver = new RtPackResolver;
    GeneralResolver = new RtPackResolver;
    SetPackArchive(programPath, programPath);
    (void)chdir(GetProgramFolder().c_str());
    SetClearColour(0);
    SetFrameClock();
    EngineDisplay->SwapAndLimitFrame(nullptr);
    EngineDisplay->SetViewport2D(0, 0, 0, 0);
    LoadFontImage(RtString(""), 0);
    LoadDefaultFont();
    SelectFont(0);
    EngineInput->pointerVisible = pointerHidden ? 0 : 1;
    // Starts the clock afresh, so the time spent on the first frame and the fonts does not count
    // as elapsed.
    SetFrameClock();
    RunConsoleShellCommand("killall -9 gp2xmenu");
    std::printf("Init Finalized\n");
    return 0;
}
