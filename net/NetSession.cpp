// The session's records and wire format, its creation, its stop and its teardown.
#include "net/NetSession.h"

#include <algorithm>
#include <cstring>

#include "net/Mutex.h"
#include "net/NetSockets.h"
#include "net/Thread.h"

// Turns messages to and from their wire bytes and runs the session's shared state from creation to
// teardown. QueueServerMessage appends to serverOutput, and only while running is set. Shutdown
// keeps a fixed order: CloseNetSession queues the removals first, StopSessionWorker raises stop,
// waits until running is cleared, closes the slots and drops the socket layer's start, and the
// mutex goes last. The steps take the lock briefly through SessionLock, so the queueing, stopping
// and closing functions must be called without it.
NetSession* EngineSession = nullptr;

namespace {

constexpr int kStopPollMs = 50;

std::uint16_t ReadNumber(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | in[1] << 8);
}

void WriteNumber(std::uint16_t value, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

bool ReadRunning(NetSession& session) {
    SessionLock lock(session);
    return session.running != 0;
}

// Takes the slot's number out of the session under the lock and closes it.
void CloseSessionSlot(NetSession& session, std::int32_t NetSession::*field) {
    std::int32_t slot;
    {
        SessionLock lock(session);
        slot = session.*field;
        // Set to -1 in the same locked step, so that no second caller closes the number again; the
        // close waits until the lock is gone.
        session.*field = -1;
    }
    if (slot != -1) CloseSocketSlot(slot);
}

}  // namespace

// Fills exactly 7 bytes: a type 3 message of 5 bytes from player 101 to the host is 03 05 00 00 00
// 65 00.
void NetMessageHeader::Write(std::uint8_t* out) const {
    out[0] = type;
    WriteNumber(length, out + 1);
    WriteNumber(receiver, out + 3);
    WriteNumber(sender, out + 5);
}

NetMessageHeader NetMessageHeader::Read(const std::uint8_t* in) {
    return NetMessageHeader{in[0], ReadNumber(in + 1), ReadNumber(in + 3), ReadNumber(in + 5)};
}

NetMessage NetMessage::Make(NetMessageHeader header, const void* payload) {
    NetMessage message;
    message.header = header;
    const std::uint16_t length =
        payload == nullptr ? 0 : std::min<std::uint16_t>(header.length, kNetMaxPayload);
    // SetPayload overwrites the header's length, so a null payload gives length 0 whatever the
    // caller wrote there.
    message.SetPayload(static_cast<const std::uint8_t*>(payload), length);
    return message;
}

const std::uint8_t* NetMessage::Bytes() const {
    static const std::uint8_t kNoPayload = 0;
    return payload.empty() ? &kNoPayload : payload.data();
}

void NetMessage::SetPayload(const std::uint8_t* bytes, std::uint16_t length) {
    header.length = length;
    payload.assign(std::size_t{length} + 1, 0);
    if (length > 0) std::memcpy(payload.data(), bytes, length);
}

std::uint16_t NetMessage::PayloadNumber() const { return header.length < 2 ? 0 : ReadNumber(Bytes()); }

void AppendNetMessage(std::vector<std::uint8_t>& out, const NetMessageHeader& header, const std::uint8_t* payload) {
    const std::size_t at = out.size();
    const std::uint16_t length = payload == nullptr ? 0 : header.length;
    // May move the buffer, so payload must not point into out.
    out.resize(at + kNetHeaderBytes + length);
    NetMessageHeader{header.type, length, header.receiver, header.sender}.Write(&out[at]);
    if (length > 0) std::memcpy(&out[at + kNetHeaderBytes], payload, length);
}

void NetPlayer::SetName(const char* text, std::size_t length) {
    const std::size_t n = text == nullptr ? 0 : strnlen(text, std::min<std::size_t>(length, kNetNameBytes - 1));
    std::memcpy(name, text, n);
    // n is at most 127, so at least one zero follows the name.
    std::memset(name + n, 0, kNetNameBytes - n);
}

bool NetPlayer::HasRoomFor(const NetMessage& message) const {
    return received.size() < kNetMaxReceivedTexts &&
           receivedBytes + message.header.length <= kNetMaxReceivedBytes;
}

SessionLock::SessionLock(NetSession& session) : session_(session) { Take(); }

SessionLock::~SessionLock() { Release(); }

void SessionLock::Release() {
    if (held_) MutexUnlock(&session_.mutex);
    held_ = false;
}

// held_ makes a repeated Take or Release do nothing. It covers this guard only: one thread must
// not hold two guards on one session, as the inner one would not lock again but its release would
// unlock the outer's.
void SessionLock::Take() {
    if (!held_) MutexLock(&session_.mutex);
    held_ = true;
}

bool QueueServerMessage(NetSession& session, const NetMessage& message) {
    SessionLock lock(session);
    if (session.running == 0 || session.serverOutput.size() >= kNetMaxQueuedOutput) return false;
    AppendNetMessage(session.serverOutput, message.header, message.Bytes());
    return true;
}

int ReleaseSessionStart(NetSession& session) {
    bool held;
    {
        SessionLock lock(session);
        // Read and cleared under one lock, so two callers cannot both call NetStop for the same
        // start.
        held = session.holdsNetStart;
        session.holdsNetStart = false;
    }
    return held ? NetStop() : 0;
}

NetSession* CreateNetSession() {
    NetSession* session = new NetSession;
    MutexCreate(&session->mutex);
    return session;
}

int StopSessionWorker(NetSession& session) {
    if (ReadRunning(session)) {
        {
            SessionLock lock(session);
            session.stop = 1;
        }
        while (ReadRunning(session)) ThreadSleep(kStopPollMs);
    }
    // Only after the worker has ended, since it uses these sockets; NetStop follows once they are
    // closed.
    CloseSessionSlot(session, &NetSession::listenSlot);
    CloseSessionSlot(session, &NetSession::serverSlot);
    const int result = ReleaseSessionStart(session);
    // These are the values a new session starts with; the player and message lists and isHost stay
    // as they are.
    SessionLock lock(session);
    session.stop = 1;
    session.running = 0;
    session.allowJoin = 1;
    session.nextPlayerId = kNetFirstPlayerId;
    session.queryPlayerId = 0;
    session.serverOutput.clear();
    return result;
}

void CloseNetSession(NetSession& session) {
    // Copied first, because QueueServerMessage takes the lock itself.
    std::vector<std::uint16_t> ids;
    {
        SessionLock lock(session);
        for (const NetPlayer& player : session.localPlayers) {
            if (IsAssignedNetId(player.id)) ids.push_back(player.id);
        }
    }
    for (const std::uint16_t id : ids) QueueServerMessage(session, NetMessage::Make({kNetRemove, 0, 0, id}));
    StopSessionWorker(session);
    MutexDestroy(&session.mutex);
}
