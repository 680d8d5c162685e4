// The session worker's passes: join requests and the program's messages out,
// the server connection drained, on the host one new peer accepted and a
// batch of messages read from each peer in turn, the peers' messages checked against their senders,
// texts delivered, the host's relays and answers, replies handed over.
//
// The worker reads and writes sockets only with the lock released; what it
// sends goes into the connection's output and out as the socket takes it.
#include "net/SessionWorker.h"

#include <cstring>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "net/JoinAllowance.h"
#include "net/NetConnection.h"
#include "net/NetSession.h"
#include "net/NetSockets.h"
#include "net/Thread.h"
#include "runtime/RuntimeError.h"

namespace {

// The longest wait after a pass in which nothing happened; the wait ends as
// soon as a connection has something to read or room for waiting output.
constexpr int kIdlePauseMs = 10;
constexpr int kRegisterChecks = 250;
constexpr int kRegisterPollMs = 20;
// A host that never stops sending still leaves room for the rest of a pass.
constexpr int kServerMessagesPerPass = 4096;
// Each peer in turn gives up to this many whole messages per pass, so that a
// busy session pays for a pass's calls once per batch, not once per message.
constexpr int kPeerMessagesPerPass = 64;
// How long the worker's end goes on sending what the program queued last
// (the remove messages of engine shutdown).
constexpr auto kFinalFlushTime = std::chrono::milliseconds(250);

NetPlayer* OldestWithId(std::list<NetPlayer>& players, std::uint16_t id) {
    for (NetPlayer& player : players) {
        if (player.id == id) return &player;
    }
    return nullptr;
}

// The join record: socket slot -1, id kNetJoinPending, query flag, a zero,
// the name, 12 reserved zeros.
NetMessage JoinRequest(const NetPlayer& player) {
    std::uint8_t record[kNetJoinRecordBytes] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, player.query, 0};
    std::memcpy(record + 8, player.name, kNetNameBytes);
    return NetMessage::Make({kNetJoin, kNetJoinRecordBytes, 0, 0}, record);
}

// The engine log's line for a burst of texts that a full received queue
// dropped; the burst ends (the count starts again) with the line.
std::string DroppedTextsLine(NetPlayer& player) {
    const std::string line = "Net: " + std::to_string(player.droppedTexts) + " texts for player " +
                             std::to_string(player.id) + " dropped: its received queue was full";
    player.droppedTexts = 0;
    return line;
}

void WriteLog(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) AppendErrorLog(line.c_str());
}

// A host's connection to a peer, the ids it may still take and the players
// it holds. Only the host's own connection to itself may go on without one.
struct Peer {
    Peer(std::int32_t slot, OutputPool& pool, bool own, NetClock::time_point now)
        : connection(slot, &pool), joins(now), own(own), idleSince(now) {}
    std::int32_t Slot() const { return connection.Slot(); }
    bool Idle(NetClock::time_point now) const {
        return !own && players == 0 && now - idleSince > kNetIdleConnectionTime;
    }

    NetConnection connection;
    JoinAllowance joins;
    bool own;
    int players = 0;
    NetClock::time_point idleSince;  // accepted, or its last player left
};

bool SameAddress(NetAddress a, NetAddress b) { return a.ip == b.ip && a.port == b.port; }

class Worker {
public:
    explicit Worker(NetSession& session) : session_(session) {}

    void Start();
    // One pass; false when the worker is to end.
    bool Pass();
    void End();

private:
    bool ReadServer(std::list<NetMessage>& arrived, bool& active, NetClock::time_point now);
    void ServePeers(std::int32_t listenSlot, bool accepting, std::list<NetMessage>& arrived, bool& active,
                    NetClock::time_point now);
    void DropPeer(std::size_t index);
    void DropMarkedPeers();
    void FlushPeers(NetClock::time_point now);
    void MarkIdlePeers(NetClock::time_point now);
    // Until a connection has something for the next pass, kIdlePauseMs at most.
    void WaitForTraffic(std::int32_t listenSlot, bool accepting);
    Peer* FindPeer(std::int32_t slot);

    // Under the lock.
    const NetPlayer* Registered(std::uint16_t id) const;
    bool Acceptable(const NetMessage& message) const;
    // Log lines of the texts it dropped go into log, written once the lock is released.
    void Deliver(std::vector<std::string>& log);
    void Serve(const NetMessage& message, NetClock::time_point now);
    void Relay(const NetMessage& message, NetClock::time_point now);
    void Join(const NetMessage& message, NetClock::time_point now);
    void Remove(const NetMessage& message, NetClock::time_point now);
    // An id for a joining player: the next new one while there is one, then
    // the lowest that no registered player holds; 0 when none is free.
    std::uint16_t FreeId();
    void Answer(const NetMessage& message, NetClock::time_point now);
    void TakeReplies();
    void SendTo(std::int32_t slot, NetMessageHeader header, const std::uint8_t* payload, NetClock::time_point now);

    NetSession& session_;
    OutputPool pool_;  // before the connections that draw on it
    NetAddress ownAddress_;  // host: where its own connection to itself comes from
    NetConnection server_;
    std::vector<Peer> peers_;           // accepting order; a dropped peer's place goes to the last
    std::vector<std::int32_t> marked_;  // peers to drop at the end of the pass
};

void Worker::Start() {
    peers_.reserve(kNetMaxPeers);
    // running and stop were set before the thread started: a stop asked for
    // before this point still counts.
    SessionLock lock(session_);
    server_ = NetConnection(session_.serverSlot, &pool_);
    const bool host = session_.listenSlot != -1;
    lock.Release();
    if (host) ownAddress_ = SocketLocalAddress(server_.Slot());
}

bool Worker::Pass() {
    bool active = false;
    const NetClock::time_point now = NetClock::now();
    SessionLock lock(session_);
    if (session_.stop != 0) return false;
    while (NetPlayer* player = OldestWithId(session_.localPlayers, kNetJoinPending)) {
        active = true;
        const NetMessage request = JoinRequest(*player);
        player->id = kNetJoinSent;
        // Refused output shows in the flush below.
        if (!server_.Queue(request.header, request.Bytes(), now)) break;
    }
    if (!session_.serverOutput.empty()) {
        active = true;
        server_.Queue(session_.serverOutput, now);
        session_.serverOutput.clear();
    }
    const std::int32_t listenSlot = session_.listenSlot;
    const bool accepting = session_.allowJoin != 0;
    lock.Release();

    if (!server_.Flush(now)) return false;
    std::list<NetMessage> arrived;
    if (!ReadServer(arrived, active, now)) return false;
    const bool host = listenSlot != -1;
    if (host) ServePeers(listenSlot, accepting, arrived, active, now);

    lock.Take();
    std::list<NetMessage>& incoming = session_.incomingMessages;
    incoming.splice(incoming.end(), arrived);
    // A peer's message counts only once its sender is known on its connection.
    incoming.remove_if([this](const NetMessage& message) { return !Acceptable(message); });
    // Ids first: a text that came right behind its receiver's join reply
    // finds the player.
    TakeReplies();
    std::vector<std::string> log;
    Deliver(log);
    if (host && !incoming.empty()) active = true;
    for (const NetMessage& message : incoming) {
        if (message.from != kFromServer) Serve(message, now);
    }
    incoming.clear();
    // Written before the texts behind a burst can be read: a program that
    // reads them finds the burst's line in the log.
    WriteLog(log);
    lock.Release();

    if (host) {
        MarkIdlePeers(now);
        FlushPeers(now);
        DropMarkedPeers();
    }
    if (!active) WaitForTraffic(listenSlot, accepting);
    return true;
}

void Worker::WaitForTraffic(std::int32_t listenSlot, bool accepting) {
    std::vector<std::int32_t> reading{server_.Slot()}, writing;
    if (server_.HasOutput()) writing.push_back(server_.Slot());
    if (listenSlot != -1 && accepting && peers_.size() < static_cast<std::size_t>(kNetMaxPeers)) {
        reading.push_back(listenSlot);
    }
    for (const Peer& peer : peers_) {
        reading.push_back(peer.Slot());
        if (peer.connection.HasOutput()) writing.push_back(peer.Slot());
    }
    WaitForSockets(reading.data(), static_cast<int>(reading.size()), writing.data(), static_cast<int>(writing.size()),
                   kIdlePauseMs);
}

bool Worker::ReadServer(std::list<NetMessage>& arrived, bool& active, NetClock::time_point now) {
    for (int n = 0; n < kServerMessagesPerPass; ++n) {
        NetMessage& message = arrived.emplace_back();
        const NetConnection::Read read = server_.Next(message, now);
        if (read != NetConnection::Read::kMessage) {
            arrived.pop_back();
            return read == NetConnection::Read::kNothing;
        }
        message.from = kFromServer;
        active = true;
    }
    return true;
}

void Worker::ServePeers(std::int32_t listenSlot, bool accepting, std::list<NetMessage>& arrived, bool& active,
                        NetClock::time_point now) {
    if (accepting && peers_.size() < static_cast<std::size_t>(kNetMaxPeers)) {
        NetAddress from;
        const std::int32_t slot = TcpAccept(listenSlot, &from);
        if (slot >= 0) {
            const bool own = !ownAddress_.IsNone() && SameAddress(from, ownAddress_);
            peers_.emplace_back(slot, pool_, own, now);
            active = true;
        }
    }
    for (std::size_t i = 0; i < peers_.size(); ++i) {
        for (int n = 0; n < kPeerMessagesPerPass; ++n) {
            NetMessage& message = arrived.emplace_back();
            const NetConnection::Read read = peers_[i].connection.Next(message, now);
            if (read != NetConnection::Read::kMessage) arrived.pop_back();
            if (read == NetConnection::Read::kNothing) break;
            active = true;
            if (read == NetConnection::Read::kDrop) {
                // Dropped after this pass has served what the peer sent before.
                marked_.push_back(peers_[i].Slot());
                break;
            }
        }
    }
}

// The peer's players leave the session, its connection is closed.
void Worker::DropPeer(std::size_t index) {
    const std::int32_t slot = peers_[index].Slot();
    {
        SessionLock lock(session_);
        std::list<NetPlayer>& players = session_.registeredPlayers;
        for (auto it = players.begin(); it != players.end();) {
            if (it->slot != slot) {
                ++it;
                continue;
            }
            session_.leftPlayerIds.push_back(it->id);
            it = players.erase(it);
        }
    }
    CloseSocketSlot(slot);
    if (index + 1 < peers_.size()) peers_[index] = std::move(peers_.back());
    peers_.pop_back();
}

void Worker::DropMarkedPeers() {
    for (const std::int32_t slot : marked_) {
        for (std::size_t i = 0; i < peers_.size(); ++i) {
            if (peers_[i].Slot() == slot) {
                DropPeer(i);
                break;
            }
        }
    }
    marked_.clear();
}

// A peer that holds no player, long enough, only takes a place in the table.
void Worker::MarkIdlePeers(NetClock::time_point now) {
    for (const Peer& peer : peers_) {
        if (peer.Idle(now)) marked_.push_back(peer.Slot());
    }
}

void Worker::FlushPeers(NetClock::time_point now) {
    for (Peer& peer : peers_) {
        if (!peer.connection.Flush(now)) marked_.push_back(peer.Slot());
    }
}

Peer* Worker::FindPeer(std::int32_t slot) {
    for (Peer& peer : peers_) {
        if (peer.Slot() == slot) return &peer;
    }
    return nullptr;
}

const NetPlayer* Worker::Registered(std::uint16_t id) const {
    for (const NetPlayer& player : session_.registeredPlayers) {
        if (player.id == id) return &player;
    }
    return nullptr;
}

// Everything from the host is taken as it comes. From a peer: a join with a
// whole record, and texts, removes and queries (with their argument) whose
// sender is a player registered on that connection.
bool Worker::Acceptable(const NetMessage& message) const {
    if (message.from == kFromServer) return true;
    const NetMessageHeader& header = message.header;
    switch (header.type) {
    case kNetJoin:
        return header.length >= kNetJoinRecordBytes;
    case kNetIndexQuery:
    case kNetNameQuery:
        if (header.length < 2) return false;
        break;
    case kNetText:
    case kNetRemove:
    case kNetCountQuery:
    case kNetPing:
        break;
    default:
        return false;
    }
    const NetPlayer* sender = Registered(header.sender);
    return sender != nullptr && sender->slot == message.from;
}

// Texts for this machine's players go to them; a player whose received
// queue is full loses them. They are taken from the server connection only:
// on the host, a peer's text for one of them is relayed round the host's own
// connection like the peer's broadcasts, so that one sender's texts arrive in
// the order sent.
void Worker::Deliver(std::vector<std::string>& log) {
    std::list<NetMessage>& incoming = session_.incomingMessages;
    for (auto it = incoming.begin(); it != incoming.end();) {
        NetPlayer* player = it->header.type == kNetText && it->from == kFromServer
                                ? OldestWithId(session_.localPlayers, it->header.receiver)
                                : nullptr;
        if (player == nullptr || !IsAssignedNetId(player->id)) {
            ++it;
            continue;
        }
        if (!player->HasRoomFor(*it)) {
            ++player->droppedTexts;
            it = incoming.erase(it);
            continue;
        }
        if (player->droppedTexts != 0) log.push_back(DroppedTextsLine(*player));
        player->receivedBytes += it->header.length;
        auto next = std::next(it);
        player->received.splice(player->received.end(), incoming, it);
        it = next;
    }
}

void Worker::Serve(const NetMessage& message, NetClock::time_point now) {
    if (message.header.type == kNetText) return Relay(message, now);
    if (message.header.receiver != 0) return;
    switch (message.header.type) {
    case kNetJoin:
        return Join(message, now);
    case kNetRemove:
        return Remove(message, now);
    case kNetCountQuery:
    case kNetIndexQuery:
    case kNetNameQuery:
    case kNetPing:
        return Answer(message, now);
    }
}

void Worker::Relay(const NetMessage& message, NetClock::time_point now) {
    NetMessageHeader header = message.header;
    if (header.receiver != kNetAllPlayers) {
        if (const NetPlayer* to = Registered(header.receiver)) SendTo(to->slot, header, message.Bytes(), now);
        return;
    }
    for (const NetPlayer& player : session_.registeredPlayers) {
        if (player.query != 0 || player.id == header.sender) continue;
        header.receiver = player.id;
        SendTo(player.slot, header, message.Bytes(), now);
    }
}

// A connection that holds its most players, or has used up its allowance,
// is refused further joins as when joining is off; its players stay.
void Worker::Join(const NetMessage& message, NetClock::time_point now) {
    if (session_.allowJoin == 0) return;
    Peer* peer = FindPeer(message.from);
    if (peer == nullptr || peer->players >= kNetMaxPlayersPerConnection || !peer->joins.Take(now)) return;
    NetPlayer player;
    player.id = FreeId();
    if (player.id == 0) return;
    player.slot = message.from;
    player.query = message.Bytes()[6] != 0 ? 1 : 0;
    player.SetName(message.Text() + 8, kNetNameBytes);
    session_.registeredPlayers.push_back(player);
    ++peer->players;
    SendTo(message.from, {kNetJoinReply, 0, player.id, 0}, nullptr, now);
}

std::uint16_t Worker::FreeId() {
    if (session_.nextPlayerId <= kNetLastAssignedId) return session_.nextPlayerId++;
    std::vector<bool> held(std::size_t{kNetLastAssignedId} + 1);
    for (const NetPlayer& player : session_.registeredPlayers) held[player.id] = true;
    for (std::uint16_t id = kNetFirstPlayerId; id <= kNetLastAssignedId; ++id) {
        if (!held[id]) return id;
    }
    return 0;
}

void Worker::Remove(const NetMessage& message, NetClock::time_point now) {
    std::list<NetPlayer>& players = session_.registeredPlayers;
    for (auto it = players.begin(); it != players.end();) {
        if (it->id != message.header.sender) {
            ++it;
            continue;
        }
        if (Peer* peer = FindPeer(it->slot); peer != nullptr && --peer->players == 0) peer->idleSince = now;
        session_.leftPlayerIds.push_back(it->id);
        it = players.erase(it);
    }
}

void Worker::Answer(const NetMessage& message, NetClock::time_point now) {
    std::uint8_t payload[kNetNameBytes] = {};
    std::uint16_t length = 2;
    std::uint16_t value = 0;
    switch (message.header.type) {
    case kNetCountQuery:
        for (const NetPlayer& player : session_.registeredPlayers) {
            if (player.query == 0 && IsAssignedNetId(player.id)) ++value;
        }
        break;
    case kNetIndexQuery: {
        std::uint16_t index = message.PayloadNumber();
        for (const NetPlayer& player : session_.registeredPlayers) {
            if (player.query != 0) continue;
            if (index-- == 0) {
                value = player.id;
                break;
            }
        }
        break;
    }
    case kNetNameQuery: {
        const NetPlayer* player = Registered(message.PayloadNumber());
        const char* name = player == nullptr || player->name[0] == '\0' ? kNetNoName : player->name;
        length = static_cast<std::uint16_t>(std::strlen(name));
        std::memcpy(payload, name, length);
        break;
    }
    case kNetPing:
        value = 1;
        break;
    }
    if (message.header.type != kNetNameQuery) {
        payload[0] = static_cast<std::uint8_t>(value);
        payload[1] = static_cast<std::uint8_t>(value >> 8);
    }
    const NetPlayer* asker = Registered(message.header.sender);
    if (asker != nullptr) SendTo(asker->slot, {message.header.type, length, message.header.sender, 0}, payload, now);
}

// Only the server connection carries replies and join replies, and a join
// reply gives out only an assigned id. Replies beyond kNetMaxQueuedReplies,
// which no query of this machine waits for, are dropped.
void Worker::TakeReplies() {
    std::list<NetMessage>& incoming = session_.incomingMessages;
    for (auto it = incoming.begin(); it != incoming.end();) {
        auto next = std::next(it);
        const NetMessageHeader& header = it->header;
        if (it->from == kFromServer && header.sender == 0) {
            if (header.type > 99 && session_.replyMessages.size() < kNetMaxQueuedReplies) {
                session_.replyMessages.splice(session_.replyMessages.end(), incoming, it);
            } else if (header.type == kNetJoinReply) {
                NetPlayer* waiting = OldestWithId(session_.localPlayers, kNetJoinSent);
                if (waiting != nullptr && IsAssignedNetId(header.receiver)) waiting->id = header.receiver;
                incoming.erase(it);
            }
        }
        it = next;
    }
}

void Worker::SendTo(std::int32_t slot, NetMessageHeader header, const std::uint8_t* payload,
                    NetClock::time_point now) {
    Peer* peer = FindPeer(slot);
    if (peer != nullptr && !peer->connection.Queue(header, payload, now)) marked_.push_back(slot);
}

void Worker::End() {
    std::vector<std::string> log;
    {
        SessionLock lock(session_);
        server_.Queue(session_.serverOutput, NetClock::now());
        session_.serverOutput.clear();
        for (NetPlayer& player : session_.localPlayers) {
            if (player.droppedTexts != 0) log.push_back(DroppedTextsLine(player));
        }
    }
    WriteLog(log);
    const NetClock::time_point until = NetClock::now() + kFinalFlushTime;
    while (server_.HasOutput() && server_.Flush(NetClock::now()) && server_.HasOutput() &&
           NetClock::now() < until) {
        ThreadSleep(1);
    }
    for (const Peer& peer : peers_) CloseSocketSlot(peer.Slot());
    peers_.clear();
    std::int32_t slots[2];
    {
        SessionLock lock(session_);
        slots[0] = session_.listenSlot;
        slots[1] = session_.serverSlot;
        session_.listenSlot = session_.serverSlot = -1;
    }
    for (const std::int32_t slot : slots) {
        if (slot != -1) CloseSocketSlot(slot);
    }
    ReleaseSessionStart(session_);
    SessionLock lock(session_);
    session_.stop = 1;
    session_.allowJoin = 1;
    session_.nextPlayerId = kNetFirstPlayerId;
    session_.queryPlayerId = 0;
    session_.serverOutput.clear();
    session_.running = 0;
}

}  // namespace

std::int32_t NetSessionThread(void* argument) {
    Worker worker(*static_cast<NetSession*>(argument));
    worker.Start();
    while (worker.Pass()) {
    }
    worker.End();
    return 0;
}

std::uint16_t RegisterLocalPlayer(NetSession& session, const char* name) {
    std::list<NetPlayer>::iterator player;
    {
        SessionLock lock(session);
        NetPlayer record;
        record.id = kNetJoinPending;
        record.query = name == nullptr ? 1 : 0;
        record.SetName(name == nullptr ? "query" : name, kNetNameBytes);
        player = session.localPlayers.insert(session.localPlayers.end(), record);
    }
    for (int check = 0; check < kRegisterChecks; ++check) {
        std::uint16_t id;
        bool running;
        {
            SessionLock lock(session);
            id = player->id;
            running = session.running != 0;
        }
        if (IsAssignedNetId(id)) return id;
        ThreadSleep(kRegisterPollMs);
        if (!running) break;
    }
    SessionLock lock(session);
    session.localPlayers.erase(player);
    return 0;
}
