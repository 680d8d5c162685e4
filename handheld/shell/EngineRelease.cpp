// The release of the handheld engine objects, in the order that keeps each
// one's users alive: music, files, network, input, sound, display, resolvers.
#include "handheld/shell/EngineRelease.h"

#include <SDL/SDL.h>

#include <cstdio>

#include "gfx2d/EngineLifecycle.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/OpenGLCorvane.h"
#include "handheld/SoundDevice.h"
#include "runtime/FileChannels.h"

void ReleaseEngineObjects() {
    if (EngineDisplay == nullptr) return;
    std::printf("Shut down QVX\n");
    StopMusicPlayback();
    CloseAllChannels();
    ReleaseNetSession();
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    ReleaseInputAndSoundSlots();
    delete EngineSound;
    EngineSound = nullptr;
    ReleaseDisplayAndResolvers();
    std::printf("qvx is shut down\n");
}
