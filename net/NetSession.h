// The network session state that the engine creates at start-up and closes at shutdown.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

struct Mutex;

// One queued message: its header and payload bytes as received.
struct NetMessage {
    std::vector<std::uint8_t> bytes;
};

struct NetPlayer {
    std::uint16_t id = 0;
    std::deque<NetMessage> received;
};

constexpr int kNetMessageHeaderBytes = 7;
constexpr std::uint8_t kNetMessageLeave = 4;
constexpr std::uint16_t kNetFirstPlayerId = 101;
// Ids from 1 to this one are assigned player ids.
constexpr std::uint16_t kNetLastAssignedId = 65279;

// Type, payload length, receiver (0 host, 0xFFFF all) and sender id; the
// 16-bit fields little-endian.
struct NetMessageHeader {
    std::uint8_t type;
    std::uint16_t length;
    std::uint16_t receiver;
    std::uint16_t sender;

    void Write(std::uint8_t (&out)[kNetMessageHeaderBytes]) const;
};

struct NetSession {
    std::uint16_t nextPlayerId = kNetFirstPlayerId;
    std::uint16_t queryPlayerId = 0;
    std::int32_t listenSlot = -1;
    std::int32_t serverSlot = -1;
    std::vector<NetPlayer> localPlayers;
    std::vector<NetPlayer> registeredPlayers;
    std::uint8_t host = 0;
    std::uint8_t stop = 1;
    std::uint8_t running = 0;
    std::uint8_t allowJoin = 1;
    Mutex* mutex = nullptr;
    std::deque<NetMessage> queues[3];
};

// A session in its start-up state, with its mutex made.
NetSession* CreateNetSession();

// The session's teardown at engine shutdown: leave messages for the local
// players, the worker thread stopped and waited for, the sockets closed, the
// session set back to its start-up state and its mutex destroyed. The caller
// frees the session.
void CloseNetSession(NetSession& session);
