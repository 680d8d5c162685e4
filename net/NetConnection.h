// One session connection as the worker sees it: the bytes that arrived but
// make no whole message yet, and the bytes queued but not yet sent.
//
// Nothing here waits. A message is taken only once all its bytes are in; a
// length above kNetMaxPayload, a message that is not whole within
// kNetStallTime of its first byte, output that has not moved for
// kNetStallTime or grows past kNetMaxPendingOutput, and any send error make
// the connection one to drop.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/NetSession.h"

using NetClock = std::chrono::steady_clock;

constexpr auto kNetStallTime = std::chrono::seconds(2);
constexpr std::size_t kNetMaxPendingOutput = 4 * 1024 * 1024;

class NetConnection {
public:
    enum class Read { kMessage, kNothing, kDrop };

    explicit NetConnection(std::int32_t slot = -1);

    std::int32_t Slot() const { return slot_; }

    // The next whole message (from set to the slot), reading what has arrived
    // when none is buffered. kDrop: closed, reset, invalid or stalled.
    Read Next(NetMessage& message, NetClock::time_point now);

    // The header and its length's bytes of payload (none for a null payload).
    void Queue(const NetMessageHeader& header, const std::uint8_t* payload, NetClock::time_point now);
    void Queue(const std::vector<std::uint8_t>& bytes, NetClock::time_point now);
    bool HasOutput() const { return sent_ < output_.size(); }
    // Sends what the socket takes now; false when the connection is to be dropped.
    bool Flush(NetClock::time_point now);

private:
    bool TakeBuffered(NetMessage& message, bool& invalid, NetClock::time_point now);
    void StartOutput(NetClock::time_point now);

    std::int32_t slot_;
    std::vector<std::uint8_t> input_;
    std::size_t start_ = 0;  // first unparsed byte
    std::size_t end_ = 0;    // one past the last byte read
    NetClock::time_point messageStart_;
    std::vector<std::uint8_t> output_;
    std::size_t sent_ = 0;
    NetClock::time_point lastProgress_;
};
