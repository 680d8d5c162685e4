// The socket commands of the BASIC program: thin wrappers over the socket
// layer. Sockets are slot numbers; IPv4 addresses are integers in host byte
// order (192.168.1.2 has 192 in its most significant byte); of a port only
// the low 16 bits count.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// 1 when the socket layer is started, else 0.
RtInteger NetStartCommand();
// NetStop's result.
RtInteger NetStopCommand();
RtInteger TcpListenCommand(RtInteger port);
// -1 without connecting when the name does not resolve.
RtInteger TcpConnectByName(const RtString& name, RtInteger port);
// On success address receives the peer's address; on failure it is left alone.
RtInteger TcpAcceptCommand(RtInteger listening, RtInteger& address);
// The text's stored bytes; bytes sent, 0 or -1.
RtInteger SocketSendText(RtInteger slot, const RtString& text);
RtInteger UdpOpenCommand(RtInteger port);
RtInteger UdpSendText(RtInteger slot, const RtString& text, RtInteger address, RtInteger port);
// Receives up to n bytes into text without waiting: r > 0 leaves text holding
// those r bytes; otherwise (0 closed, -2 nothing waiting, -1 error, also any
// n of 0 or less, which receives nothing) text becomes empty. The result is
// r. One call takes at most kMaxReceiveTextBytes.
constexpr RtInteger kMaxReceiveTextBytes = 65536;
RtInteger SocketReceiveText(RtInteger slot, RtString& text, RtInteger n);
// The name's first address; -1 when it does not resolve.
RtInteger ResolveHostAddress(const RtString& name);
RtString AddressToText(RtInteger address);
// 1 when the socket closed cleanly, else 0.
RtInteger CloseSocketCommand(RtInteger slot);
