// The player ids that the host still grants one connection: a connection may
// take kNetJoinsAtOnce ids at once and regains one every kNetJoinRefill, up to
// that many again. A peer that joins and removes players without end thus
// takes ids at a trickle and leaves the rest of a session's ids to others.
#pragma once

#include <chrono>
#include <cstdint>

#include "net/NetConnection.h"

constexpr std::int32_t kNetJoinsAtOnce = 64;
constexpr auto kNetJoinRefill = std::chrono::seconds(1);

class JoinAllowance {
public:
    explicit JoinAllowance(NetClock::time_point start) : refilled_(start) {}

    // Takes one id's place; false when none is left now.
    bool Take(NetClock::time_point now);

private:
    std::int32_t left_ = kNetJoinsAtOnce;
    NetClock::time_point refilled_;  // when left_ last gained a place, or was full
};
