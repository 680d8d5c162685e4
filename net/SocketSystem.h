// The platform's socket calls under the socket layer, implemented once per
// platform (Winsock, BSD sockets). Every call leaves its error where
// SystemLastError finds it; none keeps state of its own.
#pragma once

#include <cstdint>

#include "net/NetSockets.h"

using SystemSocket = std::intptr_t;
constexpr SystemSocket kNoSocket = -1;

// The last error that the layer reports for a full table.
extern const int kTableFullError;

// Starts and stops the socket system (Winsock 1.1; nothing elsewhere).
bool SystemStartup();
void SystemCleanup();

int SystemLastError();
bool IsWouldBlock(int error);
bool IsConnectionReset(int error);

SystemSocket SystemOpenSocket(bool udp);
// Address reuse on.
bool SystemReuseAddress(SystemSocket socket);
// Broadcast allowed, with a 4-byte option value 1 or else a 1-byte '1'.
bool SystemAllowBroadcast(SystemSocket socket);
// Binds to every local address at the port (network byte order).
bool SystemBind(SystemSocket socket, std::uint16_t port);
bool SystemListen(SystemSocket socket, int backlog);
// The address and port the socket is bound to.
bool SystemLocalAddress(SystemSocket socket, NetAddress& address);
// kNoSocket when nothing is pending or on an error.
SystemSocket SystemAccept(SystemSocket socket, NetAddress& peer);
// Connects, waiting at most timeoutMs unless it is kNoTimeout; the socket is
// blocking again afterwards.
bool SystemConnect(SystemSocket socket, NetAddress address, int timeoutMs);
bool SystemSetBlocking(SystemSocket socket, bool blocking);
// Lingering off, both directions shut down.
void SystemShutdown(SystemSocket socket);
// 0 or -1.
int SystemClose(SystemSocket socket);
// The bytes sent, or negative; to the connected peer when to is null.
long SystemSend(SystemSocket socket, const void* data, int length, const NetAddress* to);
// The bytes read (0: the peer closed), or negative.
long SystemReceive(SystemSocket socket, void* buffer, int n);
// Waits at most timeoutMs until one of the read sockets has something to take
// (bytes, a connection, the peer's close) or one of the write sockets has
// room; false when the time ran out first or the wait failed.
bool SystemWait(const SystemSocket* read, int readCount, const SystemSocket* write, int writeCount, int timeoutMs);
// A blocking receive that waits longer than timeoutMs fails.
bool SystemSetReceiveTimeout(SystemSocket socket, int timeoutMs);

// The host's own name, at most capacity - 1 bytes and a zero.
bool SystemHostName(char* name, int capacity);
// Calls found(context, ip) for each IPv4 address of the name in the order the
// system lists them (ip in network byte order); false when it does not resolve.
using AddressVisitor = void (*)(void* context, std::uint32_t ip);
bool SystemResolve(const char* name, AddressVisitor found, void* context);
// What GetLocalAddressList gives when the host's name does not resolve: null
// on Windows; elsewhere the interface list (ListInterfaceAddresses).
const char* SystemLocalAddressFallback(char* buffer, int capacity, int* count, const char* separator);
// The system's text for the error code; "" when it has none.
void SystemErrorText(int error, char* text, int capacity);
