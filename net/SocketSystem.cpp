// The socket layer's calls that BSD sockets and Winsock make alike.
#include "net/SocketSystem.h"

#include "net/SocketSystemNative.h"

// Wraps the socket calls that take the same form on both platforms, translating between the
// layer's handle and address types and the system's. IP and port are copied unchanged because
// NetAddress holds both in network byte order. Failure shows only in the return value, so a caller
// reads SystemLastError before its next socket call can replace the code.
sockaddr_in SocketAddress(NetAddress address) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = address.port;
    result.sin_addr.s_addr = address.ip;
    return result;
}

bool SetOption(SystemSocket socket, int name, const void* value, SocketLength size) {
    return setsockopt(Native(socket), SOL_SOCKET, name, static_cast<const char*>(value), size) == 0;
}

SystemSocket SystemOpenSocket(bool udp) {
    const NativeSocket handle = socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0);
    return handle == kNoNativeSocket ? kNoSocket : static_cast<SystemSocket>(handle);
}

// Must run before SystemBind, since the option matters when the address is bound.
bool SystemReuseAddress(SystemSocket socket) {
    const int on = 1;
    return SetOption(socket, SO_REUSEADDR, &on, sizeof on);
}

bool SystemAllowBroadcast(SystemSocket socket) {
    const int on = 1;
    const char character = '1';
    return SetOption(socket, SO_BROADCAST, &on, sizeof on) || SetOption(socket, SO_BROADCAST, &character, 1);
}

bool SystemBind(SystemSocket socket, std::uint16_t port) {
    // The port arrives in host order and is converted here; port 0 lets the system pick one.
    const sockaddr_in address = SocketAddress(NetAddress{htonl(INADDR_ANY), htons(port)});
    return bind(Native(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool SystemListen(SystemSocket socket, int backlog) { return listen(Native(socket), backlog) == 0; }

bool SystemLocalAddress(SystemSocket socket, NetAddress& address) {
    sockaddr_in local{};
    // Goes in as the room available and comes back as the size written, so it must be set before
    // the call.
    SocketLength size = sizeof local;
    if (getsockname(Native(socket), reinterpret_cast<sockaddr*>(&local), &size) != 0) return false;
    address = NetAddress{local.sin_addr.s_addr, local.sin_port};
    return true;
}

SystemSocket SystemAccept(SystemSocket socket, NetAddress& peer) {
    sockaddr_in address{};
    SocketLength size = sizeof address;
    const NativeSocket handle = accept(Native(socket), reinterpret_cast<sockaddr*>(&address), &size);
    if (handle == kNoNativeSocket) return kNoSocket;
    // Written only after a successful accept, so a failure leaves the caller's value alone.
    peer = NetAddress{address.sin_addr.s_addr, address.sin_port};
    return static_cast<SystemSocket>(handle);
}

void SystemShutdown(SystemSocket socket) {
    // With lingering off, close returns at once while the system still tries to deliver queued
    // data. Both results are ignored, as shutdown fails on a connection that was already reset.
    const linger off{0, 0};
    SetOption(socket, SO_LINGER, &off, sizeof off);
    shutdown(Native(socket), kShutdownBoth);
}

bool SystemHostName(char* name, int capacity) {
    if (gethostname(name, capacity) != 0) return false;
    // A truncated name may come back without its zero, so the last byte is forced; capacity must
    // be at least 1.
    name[capacity - 1] = '\0';
    return true;
}
