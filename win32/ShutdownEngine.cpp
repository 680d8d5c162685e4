// The engine shutdown: the quit function once, then every engine object that start-up created.
#include "runtime/EngineShutdown.h"

#include <windows.h>

#include "gfx2d/OpenGLCorvane.h"
#include "net/Mutex.h"
#include "net/NetSession.h"
#include "net/NetSockets.h"
#include "runtime/CallableFunctions.h"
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

constexpr DWORD kThreadStopPollMs = 50;
constexpr int kFinalNetStops = 16;

std::uint8_t ReadRunning(NetSession& session) {
    MutexLock(&session.mutex);
    const std::uint8_t running = session.running;
    MutexUnlock(&session.mutex);
    return running;
}

void CloseNetSession(NetSession& session) {
    for (const NetPlayer& player : session.localPlayers) {
        if (player.id < 1 || player.id > kNetLastAssignedId) continue;
        std::uint8_t bytes[kNetMessageHeaderBytes];
        NetMessageHeader{kNetMessageLeave, 0, 0, player.id}.Write(bytes);
        SocketSend(session.serverSlot, bytes, kNetMessageHeaderBytes, nullptr);
    }
    if (ReadRunning(session) != 0) {
        MutexLock(&session.mutex);
        session.stop = 1;
        MutexUnlock(&session.mutex);
        while (ReadRunning(session) != 0) Sleep(kThreadStopPollMs);
    }
    for (std::int32_t* slot : {&session.listenSlot, &session.serverSlot}) {
        if (*slot != -1) CloseSocketSlot(*slot);
        *slot = -1;
    }
    NetStop();
    session.stop = 1;
    session.running = 0;
    session.allowJoin = 1;
    session.nextPlayerId = kNetFirstPlayerId;
    session.queryPlayerId = 0;
    NetStop();
    MutexDestroy(&session.mutex);
}

void ReleaseResolver(RtPackResolver*& resolver) {
    if (resolver == nullptr) return;
    resolver->ReleaseLastProduct();
    delete resolver;
    resolver = nullptr;
}

}  // namespace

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
    if (EngineSession != nullptr) {
        CloseNetSession(*EngineSession);
        delete EngineSession;
        EngineSession = nullptr;
    }
    for (int i = 0; i < kFinalNetStops; ++i) NetStop();
    if (EngineInput != nullptr) EngineInput->Close();
    delete EngineInput;
    EngineInput = nullptr;
    delete[] EngineSoundSlots;
    EngineSoundSlots = nullptr;
    if (EngineSound != nullptr) EngineSound->Close();
    delete EngineSound;
    EngineSound = nullptr;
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
