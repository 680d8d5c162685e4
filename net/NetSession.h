// The network session: its records, its wire format, its creation and teardown.
//
// One machine hosts, the others join it over TCP; every machine, the host
// included (it connects to itself), has one connection to the host, its
// server connection, and the host holds one connection per peer. Only the
// session worker (SessionWorker.cpp) reads and writes the session's sockets;
// the program's thread queues what it sends to the host in serverOutput. One
// Mutex guards every field and list, and nobody holds it across a socket call
// or a sleep. Nothing a peer sends is trusted: the worker checks every length
// before it reads, and the host acts on a peer's message only for a sender
// registered on that same connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

struct Mutex;

constexpr int kNetHeaderBytes = 7;
constexpr int kNetMaxPayload = 1024;
constexpr int kNetJoinRecordBytes = 148;
constexpr int kNetNameBytes = 128;
constexpr std::uint16_t kNetDefaultPort = 27910;

// Player ids: 1 to kNetLastAssignedId are handed out by the host, from
// kNetFirstPlayerId up, none twice; once the last has been given, a joining
// player gets the lowest from kNetFirstPlayerId that no registered player
// holds. The rest mark a record's state or a message's target.
constexpr std::uint16_t kNetFirstPlayerId = 101;
constexpr std::uint16_t kNetLastAssignedId = 65279;
constexpr std::uint16_t kNetUnsetId = 0xFF00;
constexpr std::uint16_t kNetJoinPending = 0xFFFE;
constexpr std::uint16_t kNetJoinSent = 0xFFFC;
constexpr std::uint16_t kNetAllPlayers = 0xFFFF;

// The name query's answer for an unknown player or an empty name.
constexpr char kNetNoName[] = "NO_DATA";

inline bool IsAssignedNetId(std::uint32_t id) { return id >= 1 && id <= kNetLastAssignedId; }

enum NetMessageType : std::uint8_t {
    kNetJoin = 1,
    kNetJoinReply = 2,
    kNetText = 3,
    kNetRemove = 4,
    kNetCountQuery = 101,
    kNetIndexQuery = 102,
    kNetNameQuery = 103,
    kNetPing = 104,
};

// On the wire: type, then payload length, receiver and sender, each 16 bits
// little-endian. Receiver 0 is the host itself, kNetAllPlayers every player;
// sender 0 is the host itself.
struct NetMessageHeader {
    std::uint8_t type = 0;
    std::uint16_t length = 0;
    std::uint16_t receiver = 0;
    std::uint16_t sender = 0;

    void Write(std::uint8_t* out) const;
    static NetMessageHeader Read(const std::uint8_t* in);
};

// Where a message came from: the server connection, or the slot of the
// host's connection to a peer.
constexpr std::int32_t kFromServer = -1;

struct NetMessage {
    NetMessageHeader header;
    // The payload's header.length bytes and a zero after them, so that each
    // message takes the memory of its own size; empty for no payload.
    std::vector<std::uint8_t> payload;
    std::int32_t from = kFromServer;

    // A payload of at most kNetMaxPayload bytes; longer ones are cut.
    static NetMessage Make(NetMessageHeader header, const void* payload = nullptr);
    // The payload, followed by a zero.
    const std::uint8_t* Bytes() const;
    const char* Text() const { return reinterpret_cast<const char*>(Bytes()); }
    void SetPayload(const std::uint8_t* bytes, std::uint16_t length);
    // The 16-bit little-endian number at the payload's start (0 when shorter).
    std::uint16_t PayloadNumber() const;
};

// Appends the header and its length's bytes of payload as they travel; a null
// payload sends none (length 0).
void AppendNetMessage(std::vector<std::uint8_t>& out, const NetMessageHeader& header, const std::uint8_t* payload);

struct NetPlayer {
    std::int32_t slot = -1;  // -1 for a local player
    std::uint16_t id = kNetUnsetId;
    std::uint8_t query = 0;
    std::uint8_t reserved = 0;
    char name[kNetNameBytes] = {};  // zero-terminated
    std::list<NetMessage> received;  // local players only, oldest first
    std::size_t receivedBytes = 0;   // the payload bytes in received
    // Texts dropped since received was last found full.
    std::uint32_t droppedTexts = 0;

    // At most length bytes of text, stopping at a zero, cut to 127.
    void SetName(const char* text, std::size_t length);
    // Whether received takes the message within kNetMaxReceivedTexts and
    // kNetMaxReceivedBytes.
    bool HasRoomFor(const NetMessage& message) const;
};

struct NetSession {
    std::uint16_t nextPlayerId = kNetFirstPlayerId;
    std::uint16_t queryPlayerId = 0;
    std::int32_t listenSlot = -1;
    std::int32_t serverSlot = -1;
    std::list<NetPlayer> localPlayers;
    std::list<NetPlayer> registeredPlayers;
    std::uint8_t isHost = 0;
    std::uint8_t stop = 1;
    std::uint8_t running = 0;
    std::uint8_t allowJoin = 1;
    Mutex* mutex = nullptr;
    std::list<NetMessage> incomingMessages;
    std::list<NetMessage> replyMessages;
    std::list<std::uint16_t> leftPlayerIds;
    // Bytes that the program's thread sends to the host, in wire form; the
    // worker passes them on.
    std::vector<std::uint8_t> serverOutput;
    // The one start of the socket layer that the session holds from a host
    // or join to the end of its worker or its stop, whichever comes first.
    bool holdsNetStart = false;
};

// The program's one session, which engine start-up creates and engine
// shutdown frees.
extern NetSession* EngineSession;

// The session's lock, taken for the guard's life; Release and Take let go of
// it and take it again in between.
class SessionLock {
public:
    explicit SessionLock(NetSession& session);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    void Release();
    void Take();

private:
    NetSession& session_;
    bool held_ = false;
};

// The most that serverOutput holds: a program that outruns its connection is
// refused rather than stored without end.
constexpr std::size_t kNetMaxQueuedOutput = 256 * 1024;
// The most texts, and payload bytes, that a local player's received queue
// holds: what arrives for a player whose program does not read is dropped,
// not stored without end. A program that reads as texts come keeps up.
constexpr std::size_t kNetMaxReceivedTexts = 65536;
constexpr std::size_t kNetMaxReceivedBytes = 8 * 1024 * 1024;
// The most replies that wait in replyMessages: a query takes the oldest
// after emptying them, so a host that answers what nobody asked is not kept.
constexpr std::size_t kNetMaxQueuedReplies = 64;

// Queues the message for the host while the worker runs; false when no
// worker runs or the queue is full.
bool QueueServerMessage(NetSession& session, const NetMessage& message);

// Drops the session's start of the socket layer when it still holds one:
// NetStop's result, else 0.
int ReleaseSessionStart(NetSession& session);

// A session in its idle state, with its mutex made.
NetSession* CreateNetSession();

// Asks the worker to end and waits for it, closes the session's own slots,
// drops the session's start of the socket layer when it still holds one and
// returns the session to idle. The result: that NetStop's result, or 0 when
// the session held no start.
int StopSessionWorker(NetSession& session);

// The session's teardown at engine shutdown: a remove message for each local
// player with an assigned id, the worker stopped, the mutex destroyed. The
// caller frees the session.
void CloseNetSession(NetSession& session);
