// A session connection's input parsed as it arrives and its output sent as the socket takes it.
#include "net/NetConnection.h"

#include <algorithm>
#include <cstring>

#include "net/NetSockets.h"

namespace {

// Room for many small messages, so one receive serves several passes.
constexpr std::size_t kInputBytes = 16 * 1024;
constexpr int kSendChunk = 64 * 1024;

}  // namespace

NetConnection::NetConnection(std::int32_t slot) : slot_(slot), input_(kInputBytes) {}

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
    const int received = SocketReceive(slot_, &input_[end_], static_cast<int>(input_.size() - end_), false);
    if (received == 0) return Read::kDrop;
    if (received > 0) {
        if (wasEmpty) messageStart_ = now;
        end_ += static_cast<std::size_t>(received);
        if (TakeBuffered(message, invalid, now)) return Read::kMessage;
        if (invalid) return Read::kDrop;
    }
    return end_ > 0 && now - messageStart_ > kNetStallTime ? Read::kDrop : Read::kNothing;
}

void NetConnection::StartOutput(NetClock::time_point now) {
    if (HasOutput()) return;
    output_.clear();
    sent_ = 0;
    lastProgress_ = now;
}

void NetConnection::Queue(const NetMessageHeader& header, const std::uint8_t* payload, NetClock::time_point now) {
    StartOutput(now);
    AppendNetMessage(output_, header, payload);
}

void NetConnection::Queue(const std::vector<std::uint8_t>& bytes, NetClock::time_point now) {
    StartOutput(now);
    output_.insert(output_.end(), bytes.begin(), bytes.end());
}

bool NetConnection::Flush(NetClock::time_point now) {
    while (HasOutput()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(output_.size() - sent_, kSendChunk));
        const int sent = SocketSendAvailable(slot_, &output_[sent_], chunk);
        if (sent < 0) return false;
        if (sent == 0) break;
        sent_ += static_cast<std::size_t>(sent);
        lastProgress_ = now;
    }
    if (!HasOutput()) {
        output_.clear();
        sent_ = 0;
        return true;
    }
    if (sent_ > kNetMaxPendingOutput) {
        output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(sent_));
        sent_ = 0;
    }
    return output_.size() - sent_ <= kNetMaxPendingOutput && now - lastProgress_ <= kNetStallTime;
}
