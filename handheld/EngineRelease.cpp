// The release of the handheld engine objects, in the order that keeps each
// one's users alive: music, files, network, input, sound, display, resolvers.
#include "handheld/EngineRelease.h"

#include <SDL/SDL.h>

#include <cstdio>

#include "gfx2d/EngineObjects.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/OpenGLCorvane.h"
#include "handheld/InputDevice.h"
#include "handheld/SoundDevice.h"
#include "net/NetSession.h"
#include "net/NetSockets.h"
#include "runtime/FileChannels.h"
#include "runtime/RtPackResolver.h"

namespace {

// Takes the engine apart in one pass, using EngineDisplay as the sign that there is anything to
// release. That pointer is null before start-up and again after the pass, so a repeated call
// returns at once. Objects a partial start-up never created are still null and are passed over.
constexpr int kFinalNetStops = 16;

void ReleaseResolver(RtPackResolver*& resolver) {
    if (resolver == nullptr) return;
    // The last product has to be released while the resolver still exists; clearing the caller's
    // pointer makes a second call harmless.
    resolver->ReleaseLastProduct();
    delete resolver;
    resolver = nullptr;
}

}  // namespace

void ReleaseEngineObjects() {
    if (EngineDisplay == nullptr) return;
    std::printf("Shut down QVX\n");
    StopMusicPlayback();
    CloseAllChannels();
    if (EngineSession != nullptr) {
        CloseNetSession(*EngineSession);
        delete EngineSession;
        EngineSession = nullptr;
    }
    for (int i = 0; i < kFinalNetStops; ++i) NetStop();
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    if (EngineInput != nullptr) EngineInput->Close();
    delete EngineInput;
    EngineInput = nullptr;
    delete[] EngineSoundSlots;
    EngineSoundSlots = nullptr;
    delete EngineSound;
    EngineSound = nullptr;
    OpenGLCorvane* display = EngineDisplay;
    // The global is cleared before the delete, so code reached from the destructor finds no
    // display through it.
    EngineDisplay = nullptr;
    delete display;
    ReleaseResolver(MediaResolver);
    ReleaseResolver(GeneralResolver);
    std::printf("qvx is shut down\n");
}
