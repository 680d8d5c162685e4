// One session connection as the worker sees it: the bytes that arrived but
// make no whole message yet, and the bytes queued but not yet sent.
//
// Nothing here waits. A message is taken only once all its bytes are in; a
// length above kNetMaxPayload, a message that is not whole within
// kNetStallTime of its first byte, output that has not moved for
// kNetStallTime or cannot be queued (below), and any send error make the
// connection one to drop.
//
// Queued output is bounded for all of a worker's connections together: each
// may always hold kNetOwnOutput bytes, which covers what a reading peer gets
// in a busy pass, and beyond that draws on one pool of kNetSharedOutput for
// them all, up to kNetMaxPendingOutput. So a host's 128 peer connections and
// its server connection hold at most 24.125 MiB of output together, however
// many peers stop reading (a handheld has tens of megabytes in all), and a
// peer that lags behind in a burst still keeps up.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/NetSession.h"

using NetClock = std::chrono::steady_clock;

constexpr auto kNetStallTime = std::chrono::seconds(2);
constexpr std::size_t kNetMaxPendingOutput = 4 * 1024 * 1024;
constexpr std::size_t kNetOwnOutput = 128 * 1024;
constexpr std::size_t kNetSharedOutput = 8 * 1024 * 1024;

// The pool of output that a worker's connections share beyond their own part.
class OutputPool {
public:
    // False, taking nothing, when fewer bytes are left.
    bool Take(std::size_t bytes);
    void Give(std::size_t bytes) { used_ -= bytes; }

private:
    std::size_t used_ = 0;
};

class NetConnection {
public:
    enum class Read { kMessage, kNothing, kDrop };

    // Output beyond the own part is drawn from the pool, which must outlive
    // the connection; without one a connection holds only its own part.
    explicit NetConnection(std::int32_t slot = -1, OutputPool* pool = nullptr);
    NetConnection(NetConnection&& other) noexcept;
    NetConnection& operator=(NetConnection&& other) noexcept;
    ~NetConnection();

    std::int32_t Slot() const { return slot_; }

    // The next whole message (from set to the slot), reading what has arrived
    // when none is buffered. kDrop: closed, reset, invalid or stalled.
    Read Next(NetMessage& message, NetClock::time_point now);

    // The header and its length's bytes of payload (none for a null payload).
    // False when the output cannot take them: the connection is then one to
    // drop, its output is let go at once and nothing more is queued.
    bool Queue(const NetMessageHeader& header, const std::uint8_t* payload, NetClock::time_point now);
    bool Queue(const std::vector<std::uint8_t>& bytes, NetClock::time_point now);
    bool HasOutput() const { return sent_ < output_.size(); }
    // Sends what the socket takes now; false when the connection is to be dropped.
    bool Flush(NetClock::time_point now);

private:
    bool TakeBuffered(NetMessage& message, bool& invalid, NetClock::time_point now);
    // Makes room for bytes more of output; false when there is none.
    bool Reserve(std::size_t bytes, NetClock::time_point now);
    // Gives the pool back what the output no longer needs of it.
    void SettlePool();
    std::size_t Pending() const { return output_.size() - sent_; }

    std::int32_t slot_;
    OutputPool* pool_;
    std::size_t pooled_ = 0;  // bytes of output drawn from the pool
    bool refused_ = false;    // output was refused: the connection is to be dropped
    std::vector<std::uint8_t> input_;
    std::size_t start_ = 0;  // first unparsed byte
    std::size_t end_ = 0;    // one past the last byte read
    NetClock::time_point messageStart_;
    std::vector<std::uint8_t> output_;
    std::size_t sent_ = 0;
    NetClock::time_point lastProgress_;
};
