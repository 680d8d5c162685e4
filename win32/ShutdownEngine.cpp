// The engine shutdown: the quit function once, then every engine object that start-up created.
#include <windows.h>

#include "gfx2d/OpenGLCorvane.h"
#include "net/NetSession.h"
#include "net/NetSockets.h"
#include "runtime/CallableFunctions.h"
#include "runtime/EngineShutdown.h"
#include "runtime/FileChannels.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/MusicPlayback.h"
#include "win32/ProgramFolder.h"
#include "win32/SleepResolution.h"
#include "win32/SoundDevice.h"
#include "win32/WindowHandles.h"

namespace {

// Takes the engine down in dependency order: the program's quit function runs while everything
// still exists, then the network, input, sound, display, resolvers and window go. Globals are set
// to null as their objects are released, and a null EngineDisplay makes a later call return early.
constexpr int kFinalNetStops = 16;

// Takes the pointer by reference so that the caller's global becomes null too. The last product is
// released while the resolver still exists.
void ReleaseResolver(RtPackResolver*& resolver) {
    if (resolver == nullptr) return;
    resolver->ReleaseLastProduct();
    delete resolver;
    resolver = nullptr;
}

}  // namespace

void ShutdownEngine() {
    if (!QuitCallbackDone) {
        // Set before the call, so that a quit function which leads back here is not called a
        // second time.
        QuitCallbackDone = true;
        CallByName(RtString(kQuitFunctionName));
    }
    if (EngineDisplay == nullptr) return;
    AppendErrorLog("Shut down QVX");
    StopMusicPlayback();
    EnterProgramFolder();
    CloseAllChannels();
    if (EngineSession != nullptr) {
        CloseNetSession(*EngineSession);
        delete EngineSession;
        EngineSession = nullptr;
    }
    for (int i = 0; i < kFinalNetStops; ++i) NetStop();
    if (EngineInput != nullptr) EngineInput->Close();
    delete EngineInput;
    EngineInput = nullptr;
    // Slots go before the device: their destructors look at the device to stop their buffers, and
    // would read freed memory the other way round.
    delete[] EngineSoundSlots;
    EngineSoundSlots = nullptr;
    if (EngineSound != nullptr) EngineSound->Close();
    delete EngineSound;
    EngineSound = nullptr;
    // The global is cleared before the delete, so code reached from the destructor finds no
    // display rather than one half destroyed.
    OpenGLCorvane* display = EngineDisplay;
    EngineDisplay = nullptr;
    delete display;
    ReleaseResolver(MediaResolver);
    ReleaseResolver(GeneralResolver);
    if (MainWindow != nullptr) DestroyWindow(AsWindow(MainWindow));
    MainWindow = nullptr;
    ReleaseFineSleeps();
    AppendErrorLog("qvx is shut down");
}
