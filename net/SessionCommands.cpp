// The session commands: host, join and stop, players, texts and the queries to the host.
#include "net/SessionCommands.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <string>

#include "net/NetSockets.h"
#include "net/SessionWorker.h"
#include "net/Thread.h"

namespace {

// At one check every 20 ms, 250 checks give a reply about 5 seconds to arrive.
constexpr int kReplyChecks = 250;
constexpr int kReplyPollMs = 20;
// A host that does not take the connection is given up after this long.
constexpr int kConnectTimeoutMs = 5000;
constexpr std::size_t kMaxNameReply = 255;
constexpr std::size_t kMaxAddressList = 4096;

// One value for the whole process, not one per session; it is atomic because it is read and
// written without a session lock.
std::atomic<RtInteger> g_lastSender{0};

// Higher bits are dropped, so 65537 becomes 1 and -1 becomes 65535.
std::uint16_t Low16(RtInteger value) { return static_cast<std::uint16_t>(value & 0xFFFF); }

// Only values below 1 select the default; a port above 65535 wraps, for example 70000 becomes
// 4464.
std::uint16_t SessionPort(RtInteger port) { return port < 1 ? kNetDefaultPort : Low16(port); }

// The stop, then every player and left id freed: a session as new.
void ResetSession(NetSession& session) {
    // Comes before the lock is taken, because the worker needs that same lock to finish its last
    // pass and its cleanup.
    StopSessionWorker(session);
    SessionLock lock(session);
    session.localPlayers.clear();
    session.registeredPlayers.clear();
    session.leftPlayerIds.clear();
    session.replyMessages.clear();
    session.incomingMessages.clear();
}

// The socket layer started on the session's account.
bool StartSessionNet(NetSession& session) {
    if (!NetStart()) return false;
    SessionLock lock(session);
    // Notes that this session owes the socket layer one NetStop; a failed NetStart counted
    // nothing, so it leaves the flag alone.
    session.holdsNetStart = true;
    return true;
}

// Records the slot in the session; false for -1.
bool Keep(NetSession& session, std::int32_t NetSession::*field, std::int32_t slot) {
    // The slot is stored even when it is -1, so a failed open leaves the field marked as having no
    // socket.
    SessionLock lock(session);
    session.*field = slot;
    return slot != -1;
}

bool StartWorker(NetSession& session, bool host) {
    {
        // The flags must be set before the thread exists: the worker's first pass ends at once if
        // stop is still set, and registering a player gives up while running is 0.
        SessionLock lock(session);
        session.isHost = host ? 1 : 0;
        session.running = 1;
        session.stop = 0;
    }
    if (ThreadCreate(NetSessionThread, &session, false) != -1) return true;
    {
        // No worker came into being whose cleanup would clear running, so it is cleared here.
        SessionLock lock(session);
        session.running = 0;
    }
    StopSessionWorker(session);
    return false;
}

// Sends the query in the query player's name and waits for a reply.
bool Ask(NetSession& session, NetMessageType type, const std::uint16_t* argument, NetMessage& reply) {
    std::uint16_t asker;
    {
        // The lock is held only for the read, since the registration below takes it itself and
        // then waits for the worker to deliver an id.
        SessionLock lock(session);
        asker = session.queryPlayerId;
    }
    if (asker == 0) {
        // A null name registers a query player, which the host leaves out of counts, indexes and
        // broadcasts. The id is kept for later queries until the worker ends and resets it.
        asker = RegisterLocalPlayer(session, nullptr);
        SessionLock lock(session);
        session.queryPlayerId = asker;
    }
    if (asker == 0) return false;
    {
        // Leftover replies go first, because the loop below takes the front reply without
        // comparing its type with the query.
        SessionLock lock(session);
        session.replyMessages.clear();
    }
    // The argument travels low byte first: 300 is sent as 44, 1.
    const std::uint8_t payload[2] = {static_cast<std::uint8_t>(argument == nullptr ? 0 : *argument),
                                     static_cast<std::uint8_t>(argument == nullptr ? 0 : *argument >> 8)};
    const std::uint16_t length = argument == nullptr ? 0 : 2;
    // Receiver 0 addresses the host itself. The sender must be a player registered on this
    // connection, or the host discards the query.
    if (!QueueServerMessage(session, NetMessage::Make({type, length, 0, asker}, payload))) return false;
    for (int check = 0; check < kReplyChecks; ++check) {
        {
            // Locked anew for each check and released during the sleep, so that the worker can
            // hand over the reply in between.
            SessionLock lock(session);
            if (!session.replyMessages.empty()) {
                reply = session.replyMessages.front();
                session.replyMessages.pop_front();
                return true;
            }
        }
        ThreadSleep(kReplyPollMs);
    }
    return false;
}

// A result of 0 can mean either that the host answered 0 or that no answer came.
RtInteger AskNumber(NetSession& session, NetMessageType type, const std::uint16_t* argument) {
    NetMessage reply;
    return Ask(session, type, argument, reply) ? reply.PayloadNumber() : 0;
}

}  // namespace

RtInteger HostNetSession(NetSession& session, RtInteger port) {
    ResetSession(session);
    if (!StartSessionNet(session)) return 0;
    const std::uint16_t on = SessionPort(port);
    // Listening has to start before the connect below, which goes to this very port; the
    // connection then waits in the backlog until the worker accepts it.
    if (!Keep(session, &NetSession::listenSlot, TcpListen(on))) return 0;
    // The host is also a client of itself: its own players and queries use this connection, which
    // the worker recognises by its local address and never drops as idle.
    const std::int32_t self = TcpConnect(ResolveHost(nullptr, on), kConnectTimeoutMs);
    if (!Keep(session, &NetSession::serverSlot, self)) return 0;
    return StartWorker(session, true) ? 1 : 0;
}

RtInteger JoinNetSession(NetSession& session, const RtString& host, RtInteger port) {
    ResetSession(session);
    if (!StartSessionNet(session)) return 0;
    const NetAddress address = ResolveHost(host.buf, SessionPort(port));
    if (address.IsNone()) return 0;
    if (!Keep(session, &NetSession::serverSlot, TcpConnect(address, kConnectTimeoutMs))) return 0;
    if (!StartWorker(session, false)) return 0;
    NetMessage reply;
    // An open connection does not yet prove a working session. The ping first needs a query player
    // registered by the host, so a host that admits nobody makes the join fail after the waits.
    if (Ask(session, kNetPing, nullptr, reply)) return 1;
    StopSessionWorker(session);
    return 0;
}

RtInteger StopNetSession(NetSession& session) { return StopSessionWorker(session); }

RtInteger IsNetSessionRunning(NetSession& session) {
    SessionLock lock(session);
    return session.running != 0 ? 1 : 0;
}

void AllowNetJoin(NetSession& session, RtInteger flag) {
    SessionLock lock(session);
    session.allowJoin = flag != 0 ? 1 : 0;
}

RtInteger CreateNetPlayer(NetSession& session, const RtString& name) { return RegisterLocalPlayer(session, name.buf); }

void RemoveNetPlayer(NetSession& session, RtInteger id) {
    if (!IsAssignedNetId(static_cast<std::uint32_t>(id))) return;
    // The host removes the player named in the sender field, so the leaving id goes there.
    QueueServerMessage(session, NetMessage::Make({kNetRemove, 0, 0, static_cast<std::uint16_t>(id)}));
}

RtInteger SendNetText(NetSession& session, RtInteger sender, RtInteger receiver, const RtString& text) {
    // Counts up to the first zero but never past the stored length, so a text without a terminator
    // is not overrun.
    const std::size_t length = strnlen(text.buf, text.length);
    if (length > static_cast<std::size_t>(kNetMaxPayload)) return 0;
    // The program's 0 means everyone, but in a message receiver 0 is the host, so it is translated
    // to the broadcast id.
    const std::uint16_t to = Low16(receiver) == 0 ? kNetAllPlayers : Low16(receiver);
    const NetMessageHeader header{kNetText, static_cast<std::uint16_t>(length), to, Low16(sender)};
    return QueueServerMessage(session, NetMessage::Make(header, text.buf)) ? 1 : 0;
}

RtString ReceiveNetText(NetSession& session, RtInteger id) {
    std::list<NetMessage> taken;
    {
        SessionLock lock(session);
        auto player = std::find_if(session.localPlayers.begin(), session.localPlayers.end(),
                                   [&](const NetPlayer& p) { return p.id == Low16(id); });
        if (player == session.localPlayers.end() || player->received.empty()) return RtString();
        // Splicing moves the list node without copying the message, which keeps the locked part
        // short; the string is built after the lock is released.
        taken.splice(taken.end(), player->received, player->received.begin());
        // Undoes what the worker added on delivery; without it the queue would count as full for
        // good and further texts would be dropped.
        player->receivedBytes -= taken.front().header.length;
    }
    const NetMessage& message = taken.front();
    g_lastSender.store(message.header.sender);
    return RtString(message.Text());
}

RtInteger GetLastNetSender() { return g_lastSender.load(); }

RtInteger CountNetPlayers(NetSession& session) {
    // Without a running session this answers at once instead of waiting for a query player that
    // nobody can register.
    if (IsNetSessionRunning(session) == 0) return 0;
    return AskNumber(session, kNetCountQuery, nullptr);
}

RtInteger GetNetPlayerId(NetSession& session, RtInteger index) {
    const std::uint16_t argument = Low16(index);
    return AskNumber(session, kNetIndexQuery, &argument);
}

RtString GetNetPlayerName(NetSession& session, RtInteger id) {
    const std::uint16_t argument = Low16(id);
    NetMessage reply;
    if (!Ask(session, kNetNameQuery, &argument, reply)) return RtString(kNetNoName);
    const char* name = reply.Text();
    return RtString(std::string(name, strnlen(name, kMaxNameReply)).c_str());
}

RtInteger NextLeftNetPlayer(NetSession& session) {
    SessionLock lock(session);
    if (session.isHost == 0 || session.leftPlayerIds.empty()) return 0;
    // Taken from the back, so the latest comes first: if 3 leaves and then 5, the calls return 5,
    // 3 and then 0.
    const std::uint16_t id = session.leftPlayerIds.back();
    session.leftPlayerIds.pop_back();
    return id;
}

RtString GetLocalAddresses() {
    // This start and the NetStop below form a pair of their own, so the list can be had without a
    // session and a running session keeps its own count.
    NetStart();
    int count = 0;
    std::string list;
    if (const char* found = GetLocalAddressList(&count, "|")) {
        list.assign(found, strnlen(found, kMaxAddressList));
        // Each address is followed by a separator, so the last one is cut off: "a|b|" becomes
        // "a|b".
        const std::size_t last = list.rfind('|');
        if (last != std::string::npos) list.erase(last);
    }
    NetStop();
    return count != 0 ? RtString(list.c_str()) : RtString();
}

RtString GetNetErrorMessage() { return RtString(GetNetErrorText()); }
