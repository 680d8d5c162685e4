// The session worker, the one thread that moves the session's messages, and
// the program-side half of creating a player.
#pragma once

#include <chrono>
#include <cstdint>

struct NetSession;

// The most connections that the host holds at once (its own among them);
// further ones wait in the listening backlog.
constexpr int kNetMaxPeers = 128;
// A peer connection that holds no player this long after it was accepted or
// its last player left is closed, so that connections which hold players are
// the session's capacity; the host's own connection to itself is never
// closed. An honest join registers a player at once.
constexpr auto kNetIdleConnectionTime = std::chrono::seconds(10);
// The most players that one connection may register; its further joins are
// refused. How many ids it may take over time is its JoinAllowance
// (JoinAllowance.h).
constexpr int kNetMaxPlayersPerConnection = 32;

// Runs passes over the session's connections until the session's stop flag
// is set or the connection to the host ends; argument: the NetSession.
// Started detached, with running already 1 and stop 0.
std::int32_t NetSessionThread(void* argument);

// Appends a local player (a query player named "query" for a null name) and
// waits about 5 s at most for the host to give it an id: the id, or 0 (the
// player is removed again).
std::uint16_t RegisterLocalPlayer(NetSession& session, const char* name);
