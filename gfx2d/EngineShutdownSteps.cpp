// The engine shutdown's steps that every platform takes alike.
#include "gfx2d/EngineLifecycle.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/InputDevice.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/SoundDevice.h"
#include "net/NetSession.h"
#include "net/NetSockets.h"
#include "runtime/RtPackResolver.h"

namespace {

constexpr int kFinalNetStops = 16;

// Its destructor discards the last extraction.
void DeleteResolver(RtPackResolver*& resolver) {
    // Deleting null does nothing, so a resolver that was never created is fine. The pointer comes
    // in by reference, so the global itself is reset.
    delete resolver;
    resolver = nullptr;
}

}  // namespace

void ReleaseNetSession() {
    if (EngineSession != nullptr) {
        CloseNetSession(*EngineSession);
        delete EngineSession;
        EngineSession = nullptr;
    }
    // Runs even when there was no session.
    for (int i = 0; i < kFinalNetStops; ++i) NetStop();
}

void ReleaseInputAndSoundSlots() {
    // Only the Close call needs the null test; delete accepts null.
    if (EngineInput != nullptr) EngineInput->Close();
    delete EngineInput;
    EngineInput = nullptr;
    delete[] EngineSoundSlots;
    EngineSoundSlots = nullptr;
}

void ReleaseDisplayAndResolvers() {
    OpenGLCorvane* display = EngineDisplay;
    // The global is cleared before the destructor runs, so code reached from there finds no
    // display instead of a half-destroyed one.
    EngineDisplay = nullptr;
    delete display;
    DeleteResolver(MediaResolver);
    DeleteResolver(GeneralResolver);
}
