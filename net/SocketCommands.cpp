// The socket commands over the socket layer.
#include "net/SocketCommands.h"

#include <algorithm>

#include "net/NetSockets.h"

namespace {

// Turns the integers and strings of a BASIC program into calls on the slot-based socket layer, and
// the answers back into integers or text. Ports keep their low 16 bits, so 65537 becomes 1.
// Nothing is stored here: the slot number that listen, connect, accept or UDP open returns is what
// ties later calls to a socket.
std::uint16_t Port(RtInteger port) { return static_cast<std::uint16_t>(port & 0xFFFF); }

NetAddress FromHostOrder(RtInteger address, RtInteger port) {
    const auto value = static_cast<std::uint32_t>(address);
    return MakeNetAddress(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF, value >> 24, Port(port));
}

}  // namespace

RtInteger NetStartCommand() { return NetStart() ? 1 : 0; }

RtInteger NetStopCommand() { return NetStop(); }

RtInteger TcpListenCommand(RtInteger port) { return TcpListen(Port(port)); }

RtInteger TcpConnectByName(const RtString& name, RtInteger port) {
    const NetAddress address = ResolveHost(name.buf, Port(port));
    return address.IsNone() ? -1 : TcpConnect(address);
}

RtInteger TcpAcceptCommand(RtInteger listening, RtInteger& address) {
    NetAddress peer;
    const std::int32_t slot = TcpAccept(listening, &peer);
    if (slot >= 0) address = static_cast<RtInteger>(NetAddressIp(peer));
    return slot;
}

RtInteger SocketSendText(RtInteger slot, const RtString& text) {
    // Without a destination a UDP slot yields -1. On TCP the call retries while the send buffer is
    // full, so it can hold the program up.
    return SocketSend(slot, text.buf, static_cast<int>(text.length), nullptr);
}

RtInteger UdpOpenCommand(RtInteger port) { return UdpOpen(Port(port)); }

RtInteger UdpSendText(RtInteger slot, const RtString& text, RtInteger address, RtInteger port) {
    const NetAddress destination = FromHostOrder(address, port);
    return SocketSend(slot, text.buf, static_cast<int>(text.length), &destination);
}

RtInteger SocketReceiveText(RtInteger slot, RtString& text, RtInteger n) {
    if (n <= 0) {
        text.Clear();
        return 0;
    }
    n = std::min(n, kMaxReceiveTextBytes);
    text.Reserve(static_cast<std::uint32_t>(n), true);
    const RtInteger received = SocketReceive(slot, text.buf, n, false);
    if (received <= 0) {
        text.Clear();
        return received;
    }
    text.buf[received] = '\0';
    // The receive wrote straight into the buffer, so the length is set by hand; zero bytes within
    // the data count too.
    text.length = static_cast<std::uint32_t>(received);
    return received;
}

RtInteger ResolveHostAddress(const RtString& name) {
    const NetAddress address = ResolveHost(name.buf, 0);
    return address.IsNone() ? -1 : static_cast<RtInteger>(NetAddressIp(address));
}

RtString AddressToText(RtInteger address) { return RtString(NetAddressToText(FromHostOrder(address, 0))); }

// A slot that is already free gives -1 below and so 0 here, as on a second close.
RtInteger CloseSocketCommand(RtInteger slot) { return CloseSocketSlot(slot) == 0 ? 1 : 0; }
