// A session connection's input parsed as it arrives and its output sent as the socket takes it.
#include "net/NetConnection.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "net/NetSockets.h"

namespace {

// Room for many small messages, so one receive serves several passes.
constexpr std::size_t kInputBytes = 16 * 1024;
// Flush offers at most this much per socket call and loops: 150 KiB pending goes out as 64, 64 and
// 22 while the socket takes it all.
constexpr int kSendChunk = 64 * 1024;

}  // namespace

bool OutputPool::Take(std::size_t bytes) {
    // Compared with what is left rather than added first, so the sum cannot overflow. This relies
    // on used_ staying within kNetSharedOutput, so Give must return only bytes that were taken.
    if (bytes > kNetSharedOutput - used_) return false;
    used_ += bytes;
    return true;
}

NetConnection::NetConnection(std::int32_t slot, OutputPool* pool) : slot_(slot), pool_(pool), input_(kInputBytes) {}

// The pool share moves along and leaves zero behind, since both destructors give back their own
// pooled_; a share left in both would be returned twice.
NetConnection::NetConnection(NetConnection&& other) noexcept
    : slot_(other.slot_),
      pool_(other.pool_),
      pooled_(std::exchange(other.pooled_, 0)),
      refused_(other.refused_),
      input_(std::move(other.input_)),
      start_(other.start_),
      end_(other.end_),
      messageStart_(other.messageStart_),
      output_(std::move(other.output_)),
      sent_(std::exchange(other.sent_, 0)),
      lastProgress_(other.lastProgress_) {
    other.output_.clear();
}

NetConnection& NetConnection::operator=(NetConnection&& other) noexcept {
    if (this == &other) return *this;
    // Must come before pool_ and pooled_ are replaced: the old share belongs to the old pool.
    if (pool_ != nullptr) pool_->Give(pooled_);
    slot_ = other.slot_;
    pool_ = other.pool_;
    pooled_ = std::exchange(other.pooled_, 0);
    refused_ = other.refused_;
    input_ = std::move(other.input_);
    start_ = other.start_;
    end_ = other.end_;
    messageStart_ = other.messageStart_;
    output_ = std::move(other.output_);
    other.output_.clear();
    sent_ = std::exchange(other.sent_, 0);
    lastProgress_ = other.lastProgress_;
    return *this;
}

NetConnection::~NetConnection() {
    if (pool_ != nullptr) pool_->Give(pooled_);
}

// Takes one message without touching the socket. A header announcing 5 bytes needs 12 in all, so
// with 10 buffered this returns false and consumes nothing. An announced length above 1024 sets
// invalid at once, without waiting for the bytes.
bool NetConnection::TakeBuffered(NetMessage& message, bool& invalid, NetClock::time_point now) {
    const std::size_t buffered = end_ - start_;
    if (buffered < kNetHeaderBytes) return false;
    const NetMessageHeader header = NetMessageHeader::Read(&input_[start_]);
    if (header.length > kNetMaxPayload) {
        invalid = true;
        return false;
    }
    if (buffered < static_cast<std::size_t>(kNetHeaderBytes + header.length)) return false;
    message.header = header;
    message.SetPayload(&input_[start_ + kNetHeaderBytes], header.length);
    message.from = slot_;
    start_ += kNetHeaderBytes + header.length;
    if (start_ == end_) start_ = end_ = 0;
    messageStart_ = now;  // what is left has arrived by now
    return true;
}

NetConnection::Read NetConnection::Next(NetMessage& message, NetClock::time_point now) {
    bool invalid = false;
    if (TakeBuffered(message, invalid, now)) return Read::kMessage;
    if (invalid) return Read::kDrop;
    if (start_ > 0) {
        std::memmove(input_.data(), &input_[start_], end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    const bool wasEmpty = end_ == 0;
    // There is always room: what is left after the move is less than one whole message, at most
    // 1030 bytes of the 16384.
    const int received = SocketReceive(slot_, &input_[end_], static_cast<int>(input_.size() - end_), false);
    if (received == 0) return Read::kDrop;
    if (received > 0) {
        // The clock starts with the first byte only, so a peer that trickles the bytes of one
        // message does not extend its time.
        if (wasEmpty) messageStart_ = now;
        end_ += static_cast<std::size_t>(received);
        if (TakeBuffered(message, invalid, now)) return Read::kMessage;
        if (invalid) return Read::kDrop;
    }
    return end_ > 0 && now - messageStart_ > kNetStallTime ? Read::kDrop : Read::kNothing;
}

// Own room is used first: 200 KiB pending needs 72 from the pool, and once 50 are sent only 22, so
// 50 go back. Without a pool, pooled_ stays 0 and Give is not reached.
void NetConnection::SettlePool() {
    const std::size_t pending = Pending();
    const std::size_t needed = pending > kNetOwnOutput ? pending - kNetOwnOutput : 0;
    if (needed < pooled_) {
        pool_->Give(pooled_ - needed);
        pooled_ = needed;
    }
}

bool NetConnection::Reserve(std::size_t bytes, NetClock::time_point now) {
    if (refused_) return false;
    if (!HasOutput()) {
        output_.clear();
        sent_ = 0;
        // Time spent with nothing to send must not count as a stall in Flush.
        lastProgress_ = now;
    }
    const std::size_t pending = Pending() + bytes;
    const std::size_t needed = pending > kNetOwnOutput ? pending - kNetOwnOutput : 0;
    const bool room = pending <= kNetMaxPendingOutput &&
                      (needed <= pooled_ || (pool_ != nullptr && pool_->Take(needed - pooled_)));
    if (room) {
        pooled_ = std::max(pooled_, needed);
        return true;
    }
    // From here on Queue and Flush fail. With output_ and sent_ emptied, Pending() is 0 and
    // SettlePool returns the whole share.
    refused_ = true;
    std::vector<std::uint8_t>().swap(output_);
    sent_ = 0;
    SettlePool();
    return false;
}

bool NetConnection::Queue(const NetMessageHeader& header, const std::uint8_t* payload, NetClock::time_point now) {
    if (!Reserve(kNetHeaderBytes + (payload == nullptr ? 0 : header.length), now)) return false;
    AppendNetMessage(output_, header, payload);
    return true;
}

bool NetConnection::Queue(const std::vector<std::uint8_t>& bytes, NetClock::time_point now) {
    if (!Reserve(bytes.size(), now)) return false;
    output_.insert(output_.end(), bytes.begin(), bytes.end());
    return true;
}

bool NetConnection::Flush(NetClock::time_point now) {
    if (refused_) return false;
    while (HasOutput()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(Pending(), kSendChunk));
        const int sent = SocketSendAvailable(slot_, &output_[sent_], chunk);
        if (sent < 0) return false;
        if (sent == 0) break;
        sent_ += static_cast<std::size_t>(sent);
        lastProgress_ = now;
    }
    if (!HasOutput()) {
        // A burst's room goes back to the system, not only to the pool.
        if (output_.capacity() > kNetOwnOutput) std::vector<std::uint8_t>().swap(output_);
        output_.clear();
        sent_ = 0;
        SettlePool();
        return true;
    }
    // Moving what is left costs no more than what was sent.
    if (sent_ > kNetOwnOutput && sent_ >= Pending()) {
        output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(sent_));
        sent_ = 0;
    }
    SettlePool();
    // Reached only with bytes still waiting. Bytes accepted in the loop renewed lastProgress_, so
    // this fails once the socket has taken nothing for more than two seconds.
    return now - lastProgress_ <= kNetStallTime;
}
