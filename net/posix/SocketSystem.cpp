// The socket layer's calls on BSD sockets.
#include "net/SocketSystem.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <poll.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "net/NetErrorState.h"
#include "net/SocketSystemNative.h"

// Gives the socket layer one set of calls and error codes over BSD sockets;
// net/win32/SocketSystem.cpp gives the same set over Winsock. Failures are left in errno for
// SystemLastError, which has to be asked before another system call overwrites it. SystemConnect
// builds its time limit from SystemSetBlocking and Wait, and ListInterfaceAddresses builds its
// text through Append.
const int kTableFullError = ENOMEM;
const int kNetTimedOutError = ETIMEDOUT;
const int kNetTooLongError = EMSGSIZE;
const int kNetAbortedError = ECONNABORTED;

namespace {

// Waits for the events; 1 when one came, 0 after timeoutMs, -1 on an error.
int Wait(SystemSocket socket, short events, int timeoutMs) {
    pollfd entry{Native(socket), events, 0};
    int result;
    // A signal can end poll early with EINTR, which says nothing about the socket, so poll is
    // called again.
    do {
        result = poll(&entry, 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? -1 : result;
}

// Appends text when it and the text already there fit the capacity.
bool Append(char* buffer, int capacity, const char* text) {
    const std::size_t used = std::strlen(buffer);
    const std::size_t adding = std::strlen(text);
    // The ending zero needs a byte too: with capacity 16 and 10 bytes used, 5 more fit (15) but 6
    // do not (16). A refusal leaves the buffer untouched.
    if (used + adding >= static_cast<std::size_t>(capacity)) return false;
    std::memcpy(buffer + used, text, adding + 1);
    return true;
}

// The interfaces' IPv4 addresses, "127.0.0.1" last and without a separator.
const char* ListInterfaceAddresses(char* buffer, int capacity, int* count, const char* separator) {
    // Append measures the text already there, so the buffer must start as an empty string; it is
    // also the result when getifaddrs fails.
    buffer[0] = '\0';
    *count = 0;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return buffer;
    bool loopback = false;
    bool full = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !full; entry = entry->ifa_next) {
        // An interface can come without an address, and the cast below holds only for AF_INET
        // entries.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text,
                  sizeof text);
        // Held back here so that it can be added after the loop, as the last entry.
        if (std::strcmp(text, "127.0.0.1") == 0) {
            loopback = true;
            continue;
        }
        const std::size_t before = std::strlen(buffer);
        full = !Append(buffer, capacity, text) || !Append(buffer, capacity, separator);
        if (full)
            buffer[before] = '\0';
        else
            ++*count;
    }
    freeifaddrs(interfaces);
    if (loopback && Append(buffer, capacity, "127.0.0.1")) ++*count;
    return buffer;
}

}  // namespace

bool SystemStartup() { return true; }

void SystemCleanup() {}

int SystemLastError() { return errno; }

// POSIX lets the two codes be equal or different, so both are tested.
bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

bool IsConnectionReset(int error) { return error == ECONNRESET; }

bool SystemConnect(SystemSocket socket, NetAddress address, int timeoutMs) {
    const sockaddr_in to = SocketAddress(address);
    if (timeoutMs == kNoTimeout) {
        return connect(Native(socket), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    }
    // A blocking connect would wait as long as the system likes; a non-blocking one returns at
    // once with EINPROGRESS, and Wait applies the limit.
    SystemSetBlocking(socket, false);
    bool connected = connect(Native(socket), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    if (!connected && errno == EINPROGRESS) {
        const int ready = Wait(socket, POLLOUT, timeoutMs);
        // A writable socket only means that the attempt has ended. SO_ERROR tells how: 0 when
        // connected, otherwise a code such as ECONNREFUSED.
        int error = 0;
        socklen_t size = sizeof error;
        if (ready == 0) {
            error = ETIMEDOUT;
        } else if (ready < 0 || getsockopt(Native(socket), SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
        connected = error == 0;
        errno = error;
    }
    // The fcntl calls that restore blocking mode may change errno, so the connect's error is kept
    // across them.
    const int error = errno;
    SystemSetBlocking(socket, true);
    errno = error;
    return connected;
}

bool SystemSetBlocking(SystemSocket socket, bool blocking) {
    // The other status flags are read first and written back, so that only O_NONBLOCK changes.
    const int flags = fcntl(Native(socket), F_GETFL);
    if (flags < 0) return false;
    return fcntl(Native(socket), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

int SystemClose(SystemSocket socket) { return close(Native(socket)) == 0 ? 0 : -1; }

long SystemSend(SystemSocket socket, const void* data, int length, const NetAddress* to) {
    const std::size_t size = static_cast<std::size_t>(length);
    // Without MSG_NOSIGNAL, sending on a stream whose peer has closed would raise SIGPIPE, which
    // ends the process by default; with it the call fails with EPIPE.
    if (to == nullptr) return send(Native(socket), data, size, MSG_NOSIGNAL);
    const sockaddr_in address = SocketAddress(*to);
    return sendto(Native(socket), data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address);
}

long SystemReceive(SystemSocket socket, void* buffer, int n) {
    return recv(Native(socket), buffer, static_cast<std::size_t>(n), 0);
}

bool SystemWait(const SystemSocket* read, int readCount, const SystemSocket* write, int writeCount, int timeoutMs) {
    std::vector<pollfd> entries;
    for (int i = 0; i < readCount; ++i) entries.push_back(pollfd{Native(read[i]), POLLIN, 0});
    for (int i = 0; i < writeCount; ++i) entries.push_back(pollfd{Native(write[i]), POLLOUT, 0});
    // False stands for a timeout and for a failed poll alike.
    return poll(entries.data(), entries.size(), timeoutMs) > 0;
}

bool SystemSetReceiveTimeout(SystemSocket socket, int timeoutMs) {
    // 2500 ms becomes 2 s and 500000 us; 0 means no limit to SO_RCVTIMEO.
    const timeval limit{timeoutMs / 1000, static_cast<suseconds_t>(timeoutMs % 1000) * 1000};
    return SetOption(socket, SO_RCVTIMEO, &limit, sizeof limit);
}

bool SystemResolve(const char* name, AddressVisitor found, void* context) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // With one socket type named, an address is not repeated for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    const int result = getaddrinfo(name, nullptr, &hints, &answer);
    if (result != 0) {
        // getaddrinfo returns its own codes, not errno values. Only EAI_SYSTEM means that errno
        // already holds the reason; other failures are given ENXIO so that SystemLastError has
        // something to report.
        if (result != EAI_SYSTEM) errno = ENXIO;
        return false;
    }
    for (const addrinfo* entry = answer; entry != nullptr; entry = entry->ai_next) {
        // The address is passed on in network byte order.
        found(context, reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
    }
    freeaddrinfo(answer);
    return true;
}

const char* SystemLocalAddressFallback(char* buffer, int capacity, int* count, const char* separator) {
    return ListInterfaceAddresses(buffer, capacity, count, separator);
}

void SystemErrorText(int error, char* text, int capacity) {
    std::snprintf(text, static_cast<std::size_t>(capacity), "%s", std::strerror(error));
}
