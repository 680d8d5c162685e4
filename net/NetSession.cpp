// The session's wire header.
#include "net/NetSession.h"

void NetMessageHeader::Write(std::uint8_t (&out)[kNetMessageHeaderBytes]) const {
    out[0] = type;
    out[1] = static_cast<std::uint8_t>(length);
    out[2] = static_cast<std::uint8_t>(length >> 8);
    out[3] = static_cast<std::uint8_t>(receiver);
    out[4] = static_cast<std::uint8_t>(receiver >> 8);
    out[5] = static_cast<std::uint8_t>(sender);
    out[6] = static_cast<std::uint8_t>(sender >> 8);
}
