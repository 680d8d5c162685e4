// The engine shutdown: the quit function once, then every engine object that start-up created.
#include <windows.h>

#include "gfx2d/EngineLifecycle.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/CallableFunctions.h"
#include "runtime/EngineShutdown.h"
#include "runtime/FileChannels.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/MusicPlayback.h"
#include "win32/SoundDevice.h"
#include "win32/WindowHandles.h"
#include "win32/shell/ProgramFolder.h"
#include "win32/shell/SleepResolution.h"

// Runs the quit function while the engine still exists, then releases its parts, users before what
// they use: sound slots before the sound device, the display before its window. QuitCallbackDone
// is set before the call so that re-entry cannot repeat it, and a null EngineDisplay ends the call
// early.
void ShutdownEngine() {
    if (!QuitCallbackDone) {
        QuitCallbackDone = true;
        CallByName(RtString(kQuitFunctionName));
    }
    if (EngineDisplay == nullptr) return;
    AppendErrorLog("Shut down QVX");
    StopMusicPlayback();
    EnterProgramFolder();
    CloseAllChannels();
    ReleaseNetSession();
    ReleaseInputAndSoundSlots();
    if (EngineSound != nullptr) EngineSound->Close();
    delete EngineSound;
    EngineSound = nullptr;
    ReleaseDisplayAndResolvers();
    // Taken from the global, since the display object that supplied the handle is gone.
    if (MainWindow != nullptr) DestroyWindow(AsWindow(MainWindow));
    MainWindow = nullptr;
    ReleaseFineSleeps();
    AppendErrorLog("qvx is shut down");
}
