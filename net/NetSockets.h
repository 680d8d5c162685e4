// The socket layer: IPv4 TCP and UDP sockets in one table of numbered slots.
//
// The rest of the engine names sockets by slot number only. Slot numbers run
// from 0 to kSocketSlots - 1; any other number is refused with -1. The layer
// keeps one last error for the whole process (the platform's socket error
// number after the latest call; closing a socket and stopping the layer keep
// it unless the close fails) and a start count: the first NetStart starts
// the socket system, the NetStop that brings the count to 0 closes every
// socket still in the table. The main thread and the session worker may use
// the layer at once; the text results are for the main thread only.
#pragma once

#include <cstdint>

constexpr int kSocketSlots = 1024;

// An IPv4 address and port, both in network byte order; all zero: no address.
struct NetAddress {
    std::uint32_t ip = 0;
    std::uint16_t port = 0;

    bool IsNone() const { return ip == 0 && port == 0; }
};

// No limit for the waits below.
constexpr int kNoTimeout = -1;

// The lowest free slot, or -1 with the last error set to the table-full code
// (8 on Windows, 12 elsewhere).
std::int32_t FindFreeSocketSlot();

// Counts one user; the first starts the socket system and clears the table.
// False when the system cannot be started (nothing is counted).
bool NetStart();
// Drops one user. While users remain, their number; otherwise every socket is
// closed, the count becomes 0 and the result is the last error.
int NetStop();

// The address whose dotted text is "b3.b2.b1.b0" (b0 is the last number).
NetAddress MakeNetAddress(int b0, int b1, int b2, int b3, std::uint16_t port);
// "%d.%d.%d.%d", most significant byte first; the text lives until the next call.
const char* NetAddressToText(NetAddress address);
// The address and the port in host byte order.
std::uint32_t NetAddressIp(NetAddress address);
std::uint16_t NetAddressPort(NetAddress address);

// 1 makes the slot's socket blocking, 0 non-blocking; a free slot is left
// alone. Returns the last error.
int SetSocketBlocking(std::int32_t slot, int blocking);

// A non-blocking TCP socket listening on every local address at the port,
// with address reuse and a backlog of 10; the slot or -1.
std::int32_t TcpListen(std::uint16_t port);
// Takes one pending connection into a new non-blocking slot and reports the
// peer in *peer when peer is not null. -1 when nothing is pending, on an
// error, for a full table (the connection is closed) and for a UDP slot
// (last error 0).
std::int32_t TcpAccept(std::int32_t listening, NetAddress* peer);
// A TCP socket connected to the address, then made non-blocking; the slot or
// -1 (also for no address, which touches nothing). The connect waits at most
// timeoutMs when that is not kNoTimeout.
std::int32_t TcpConnect(NetAddress address, int timeoutMs = kNoTimeout);
// A non-blocking UDP socket with address reuse and broadcast allowed, bound
// to the port on every local address (port 0: the system picks one); the
// slot or -1.
std::int32_t UdpOpen(std::uint16_t port);

// Frees the slot and closes its socket (a TCP socket without lingering, both
// directions shut down). The close result: 0 or -1; 0 for a UDP slot.
int CloseSocketSlot(std::int32_t slot);

// Sends all length bytes, retrying while the socket would block, to the slot's
// peer (TCP; destination ignored) or to *destination (UDP). The bytes sent, 0
// for a length of 0 or less, -1 on an error or for a UDP slot without a
// destination.
int SocketSend(std::int32_t slot, const void* data, int length, const NetAddress* destination);
// Sends what the TCP slot's socket takes at once, never waiting: the bytes
// sent (0 when it would block or for a length of 0 or less), -1 on an error
// or for a free or UDP slot.
int SocketSendAvailable(std::int32_t slot, const void* data, int length);
// Reads up to n bytes, or with waitAll exactly n (spinning while the socket
// would block once some have come). The bytes read; 0 for n of 0 or less and
// when the peer closed or reset the connection (*reset, when reset is not
// null, tells a reset from a close); -2 when nothing was waiting; -1 on
// another error.
int SocketReceive(std::int32_t slot, void* buffer, int n, bool waitAll, bool* reset = nullptr);
// Waits at most timeoutMs until one of the read slots has something to take
// (bytes, a connection, the peer's close) or one of the write slots can take
// bytes; free and invalid slots are left out, at most kSocketSlots of each.
// False when the time ran out first.
bool WaitForSockets(const std::int32_t* readSlots, int readCount, const std::int32_t* writeSlots, int writeCount,
                    int timeoutMs);
// The local address and port of the TCP slot's socket; no address for a
// free or UDP slot or when the system cannot tell.
NetAddress SocketLocalAddress(std::int32_t slot);
// A receive on the blocking slot that waits more than timeoutMs for a byte
// fails (-1 or -2). Returns the last error.
int SetSocketReceiveTimeout(std::int32_t slot, int timeoutMs);

// This host's IPv4 addresses but loopback ones as dotted texts, each followed
// by the separator, and their number in *count; null (count 0) when the
// host's own name cannot be read or resolved (elsewhere than on Windows the
// interface list serves then). The text lives until the next call.
const char* GetLocalAddressList(int* count, const char* separator);
// The first address of the name, with the port; no address when it does not
// resolve. A null or empty name is this host: its first listed address, else
// "127.0.0.1".
NetAddress ResolveHost(const char* name, std::uint16_t port);

// The last error as "%d %s": its code and the platform's text for it ("" on
// Windows when the system has none). The text lives until the next call.
const char* GetNetErrorText();
