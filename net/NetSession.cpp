// The session's wire header and its teardown.
#include "net/NetSession.h"

#include <chrono>
#include <thread>

#include "net/Mutex.h"
#include "net/NetSockets.h"

namespace {

constexpr std::chrono::milliseconds kThreadStopPoll{50};

std::uint8_t ReadRunning(NetSession& session) {
    MutexLock(&session.mutex);
    const std::uint8_t running = session.running;
    MutexUnlock(&session.mutex);
    return running;
}

}  // namespace

void NetMessageHeader::Write(std::uint8_t (&out)[kNetMessageHeaderBytes]) const {
    out[0] = type;
    out[1] = static_cast<std::uint8_t>(length);
    out[2] = static_cast<std::uint8_t>(length >> 8);
    out[3] = static_cast<std::uint8_t>(receiver);
    out[4] = static_cast<std::uint8_t>(receiver >> 8);
    out[5] = static_cast<std::uint8_t>(sender);
    out[6] = static_cast<std::uint8_t>(sender >> 8);
}

NetSession* CreateNetSession() {
    NetSession* session = new NetSession;
    MutexCreate(&session->mutex);
    return session;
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
        while (ReadRunning(session) != 0) std::this_thread::sleep_for(kThreadStopPoll);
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
